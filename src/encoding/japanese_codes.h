#pragma once

// The byte-level algorithms: encoding and line-end detection, and the walks between
// JIS (ISO-2022-JP), EUC-JP and Shift-JIS. They work on raw bytes exactly as defined;
// the file boundary (text_codec.h) wraps them to and from the editor's UTF-8 text.
#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

// Encoding codes recorded by a document. Plain ints: 255 stands for any other.
namespace EncodingCode {
enum : int {
    Ascii = 0,     // only 7-bit bytes found
    Binary = 1,    // a byte below 0x08 or 0xFF
    Jis = 2,       // ESC $ B seen
    JisOld = 3,    // ESC $ @ seen (not recognised)
    Euc = 4,
    Sjis = 5,
    EucOrSjis = 6, // undecided, treated as EUC-JP
    Utf16Le = 7,
    Utf16Be = 8,
    Utf8Bom = 9,
    Utf8 = 10,
    Unchanged = 255,
};
}

// Line-end codes recorded by a document.
namespace LineEndCode {
enum : int { None = 0, CrLf = 1, Cr = 2, Lf = 3 };
}

// The encoding code, 0 to 9. Every position past the end reads as 0, so the scan's look-ahead
// (after ESC, in the 0xA1-0xDF case, after 0x8F) never reads beyond the input.
// ESC ( I (JIS half-width katakana) is JIS evidence like ESC $ B.
// EUC-JP's JIS X 0212 characters (0x8F and two bytes 0xA1-0xFE) count as EUC-JP evidence, not as a
// Shift-JIS lead byte.
int DetectEncoding(QByteArrayView bytes);
// UTF-8 without a mark with at least one multi-byte sequence (walks up to the first NUL).
bool IsUtf8Text(QByteArrayView bytes);
// The convention of the first CR or LF.
int DetectLineEnd(QByteArrayView bytes);
// Converts the line ends of the first line end's convention to target (1-3).
QByteArray ConvertLineEnd(QByteArrayView text, int target);
// Every line end (CR LF, lone CR, lone LF) to CR LF: the editor's convention for decoded text.
QByteArray NormalizeLineEndsToCrLf(const QByteArray &text); // shares text when nothing changes

// Rule 5: one JIS pair to Shift-JIS and back (bytes kept to 8 bits).
void JisPairToSjis(unsigned char j1, unsigned char j2, unsigned char &s1, unsigned char &s2);
void SjisPairToJis(unsigned char s1, unsigned char s2, unsigned char &j1, unsigned char &j2);

// Full-width JIS X 0208 code (j1 << 8 | j2) of the half-width katakana k (0xA1-0xDF), else 0.
unsigned HalfWidthKanaToJis(unsigned char k);

// The character set a JIS text is in: ASCII (ESC ( B, and ESC ( J read alike), JIS X 0208
// (ESC $ B, ESC $ @) or half-width katakana (ESC ( I).
enum class JisMode { Ascii, Kanji, Kana };
// The set after ESC b1 b2; an escape that designates nothing known keeps the current one.
inline JisMode JisModeAfterEscape(JisMode current, unsigned char b1, unsigned char b2)
{
    if (b1 == '$')
        return JisMode::Kanji;
    if (b1 == '(')
        return b2 == 'I' ? JisMode::Kana : JisMode::Ascii;
    return current;
}

// The walks between the Japanese codes. JIS output goes back to ASCII with ESC ( B, before every
// ASCII run and at the end of the text. Reading, a JIS X 0212 character in EUC-JP has no
// Shift-JIS form: EucToSjis and EucToJis write the geta mark 〓 for it.
QByteArray JisToSjis(QByteArrayView bytes);
QByteArray JisToEuc(QByteArrayView bytes);
QByteArray EucToSjis(QByteArrayView bytes);
QByteArray SjisToEuc(QByteArrayView bytes);
QByteArray SjisToJis(QByteArrayView bytes);
QByteArray EucToJis(QByteArrayView bytes);

// re-encodes to target 2, 4 or 5 after detecting the source again.
QByteArray ConvertCode(QByteArrayView bytes, int target);
// The same conversion from a known source code:
// saving uses this and never detects its own text again.
QByteArray ConvertCodeFrom(QByteArrayView bytes, int source, int target);

} // namespace quillon
