#pragma once

// Code page 932 (glibc iconv "CP932") and UTF-8 at the byte level. These are the only conversions
// between the editor's UTF-8 text and the Japanese code page; Shift-JIS, EUC-JP and JIS documents
// and data files from older installations all pass through them (EUC-JP's JIS X 0212 characters,
// which the code page lacks, through jisx0212_tables.h beside them).
//
// The conversions run on tables that are generated once, on first use, from glibc iconv's CP932
// mapping (so they agree with it byte for byte; tst_encoding checks every code). One deliberate
// difference on the way out: iconv's one-way fallbacks (U+00A5 to 0x5C, U+203E to 0x7E, U+301C to
// 0x8160, ...) are refused, because the file would read back as a different character. So whenever
// utf8ToCp932 succeeds, cp932ToUtf8 gives the same text back.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace quillon {

// CP932 (glibc iconv "CP932") <-> UTF-8. nullopt when the input does not convert cleanly
// (a byte sequence CP932 does not define, or a character CP932 cannot hold).
std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932);
std::optional<QByteArray> utf8ToCp932(QByteArrayView utf8);

// Well-formed UTF-8 (RFC 3629: no overlongs, no surrogates, nothing above U+10FFFF).
// NUL bytes are valid. An empty input is valid.
bool isValidUtf8(QByteArrayView bytes);

// A character of UTF-8 text that a target encoding cannot hold, or a malformed UTF-8 sequence.
struct Unmappable {
    static constexpr char32_t MalformedUtf8 = 0xFFFFFFFFu;
    qsizetype offset = 0; // byte offset in the UTF-8 text
    qsizetype length = 0; // bytes of the character (1 for a malformed byte)
    char32_t codePoint = 0; // MalformedUtf8 for bytes that are not well-formed UTF-8
    friend bool operator==(const Unmappable &, const Unmappable &) = default;
};

enum class UnmappablePolicy {
    Report,             // list them and produce no bytes
    CharacterReference, // write "&#N;" (decimal) for each, and still list them
    QuestionMark,       // write "?" for each, and still list them
};

// Which characters a CP932 encoding may produce.
enum class Cp932Repertoire {
    Cp932,    // the whole of CP932 (Shift-JIS files)
    JisX0208, // what JIS and EUC-JP files can hold: ASCII, half-width katakana and the double-byte
              // codes with lead bytes 0x81-0x9F and 0xE0-0xEF (JIS rows 0x21-0x7E, NEC row 13 and
              // the NEC-selected IBM extensions included); IBM extensions are written as their
              // NEC-selected twins; ESC is refused because it would end the JIS text's mode.
              // Six codes hold the JIS X 0208 characters, as every JIS and EUC-JP reader decodes
              // them (〜 ‖ − ¢ £ ¬), not their CP932 twins (～ ∥ － ￠ ￡ ￢), which are refused.
};

// The Shift-JIS bytes that the JIS and EUC-JP walks produce, to UTF-8 as a repertoire reads them
// (JisX0208: the six JIS X 0208 characters above in place of their CP932 twins).
std::optional<QByteArray> cp932ToUtf8(QByteArrayView cp932, Cp932Repertoire repertoire);

struct Cp932Encoded {
    QByteArray bytes;              // empty when something was unmappable under Report
    QList<Unmappable> unmappable;  // every character that could not be held, in text order
    bool ok() const { return unmappable.isEmpty(); }
};

// UTF-8 to CP932, reporting every character the repertoire cannot hold instead of dropping it.
Cp932Encoded encodeUtf8ToCp932(QByteArrayView utf8, Cp932Repertoire repertoire = Cp932Repertoire::Cp932,
                               UnmappablePolicy policy = UnmappablePolicy::Report);

// Length of the well-formed UTF-8 prefix (bytes.size() when all of it is valid).
qsizetype validUtf8Prefix(QByteArrayView bytes);

// Decodes one well-formed UTF-8 sequence at p (p < end). Returns its length, or 0 when the bytes
// at p are not well-formed UTF-8.
int decodeUtf8Char(const unsigned char *p, const unsigned char *end, char32_t &cp);

// Appends cp as UTF-8 to out at o (room for 4 bytes needed); returns the new o.
char *appendUtf8(char *o, char32_t cp);

} // namespace quillon
