#include "encoding/japanese_codes.h"

#include "encoding/cp932.h"
#include "encoding/cp932_tables.h"
#include "encoding/unicode_forms.h"

#include <cstring>

namespace quillon {

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr unsigned char CR = 0x0D;
constexpr unsigned char LF = 0x0A;

// Byte i (1-based, as the detection rules count) or 0 past either end.
struct Bytes {
    const unsigned char *data;
    qsizetype n;
    unsigned char operator()(qsizetype i) const { return i >= 1 && i <= n ? data[i - 1] : 0; }
};

Bytes bytesOf(QByteArrayView v)
{
    return {reinterpret_cast<const unsigned char *>(v.data()), v.size()};
}

inline bool in(unsigned c, unsigned lo, unsigned hi)
{
    return c >= lo && c <= hi;
}

// JIS X 0208 codes of the half-width katakana 0xA1-0xDF (JIS X 0201 to JIS X 0208).
constexpr unsigned short KanaJis[63] = {
    0x2123, 0x2156, 0x2157, 0x2122, 0x2126, // 。「」、・
    0x2572, 0x2521, 0x2523, 0x2525, 0x2527, 0x2529, 0x2563, 0x2565, 0x2567, 0x2543, // ヲァィゥェォャュョッ
    0x213C, // ー
    0x2522, 0x2524, 0x2526, 0x2528, 0x252A, // アイウエオ
    0x252B, 0x252D, 0x252F, 0x2531, 0x2533, // カキクケコ
    0x2535, 0x2537, 0x2539, 0x253B, 0x253D, // サシスセソ
    0x253F, 0x2541, 0x2544, 0x2546, 0x2548, // タチツテト
    0x254A, 0x254B, 0x254C, 0x254D, 0x254E, // ナニヌネノ
    0x254F, 0x2552, 0x2555, 0x2558, 0x255B, // ハヒフヘホ
    0x255E, 0x255F, 0x2560, 0x2561, 0x2562, // マミムメモ
    0x2564, 0x2566, 0x2568, // ヤユヨ
    0x2569, 0x256A, 0x256B, 0x256C, 0x256D, // ラリルレロ
    0x256F, 0x2573, // ワン
    0x212B, 0x212C, // ゛゜
};

// Output written through a raw pointer into a buffer sized for the worst case.
struct Writer {
    QByteArray out;
    char *o;
    explicit Writer(qsizetype bound)
    {
        out.resize(bound + 8);
        detail::adviseHugePages(out);
        o = out.data();
    }
    void put(unsigned char c) { *o++ = char(c); }
    void put2(unsigned char a, unsigned char b)
    {
        o[0] = char(a);
        o[1] = char(b);
        o += 2;
    }
    void escape(char a, char b)
    {
        o[0] = char(ESC);
        o[1] = a;
        o[2] = b;
        o += 3;
    }
    QByteArray finish()
    {
        out.truncate(o - out.data());
        return std::move(out);
    }
};

// An EUC-JP JIS X 0212 character at p: 0x8F and two bytes 0xA1-0xFE.
inline bool isX0212(const unsigned char *p, const unsigned char *end)
{
    return end - p >= 3 && p[0] == 0x8F && in(p[1], 0xA1, 0xFE) && in(p[2], 0xA1, 0xFE);
}

// Copies the run of bytes below 0x80 at p (8 at a time); returns the new p.
inline const unsigned char *copyAscii(Writer &w, const unsigned char *p, const unsigned char *end)
{
    while (end - p >= 8) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        if (v & 0x8080808080808080ull)
            break;
        std::memcpy(w.o, p, 8);
        w.o += 8;
        p += 8;
    }
    return p;
}

// The JIS walks differ only in what a byte becomes in the kanji and kana sets.
// kanji(w, s, i) handles position i (1-based) and returns how many bytes it took;
// kana(w, c) writes the half-width katakana c (0xA1-0xDF).
template <typename OnKanji, typename OnKana>
QByteArray walkJis(QByteArrayView bytes, OnKanji kanji, OnKana kana)
{
    const Bytes s = bytesOf(bytes);
    Writer w(bytes.size() * 2);
    JisMode mode = JisMode::Ascii;
    qsizetype i = 1;
    while (i <= s.n) {
        const unsigned char c = s.data[i - 1];
        if (c == ESC) {
            mode = JisModeAfterEscape(mode, s(i + 1), s(i + 2));
            i += 3;
            continue;
        }
        if (mode == JisMode::Kanji) {
            i += kanji(w, s, i);
        } else if (mode == JisMode::Kana) {
            if (in(c, 0x21, 0x5F))
                kana(w, (unsigned char)(c | 0x80));
            else
                w.put(c);
            ++i;
        } else {
            // Copy up to the next ESC at once.
            const auto *from = s.data + i - 1;
            const auto *esc = static_cast<const unsigned char *>(std::memchr(from, ESC, size_t(s.n - i + 1)));
            const qsizetype len = esc ? esc - from : s.n - i + 1;
            std::memcpy(w.o, from, size_t(len));
            w.o += len;
            i += len;
        }
    }
    return w.finish();
}

} // namespace

int DetectEncoding(QByteArrayView bytes)
{
    const Bytes s = bytesOf(bytes);
    const qsizetype n = s.n;
    if (n >= 2 && s(1) == 0xFF && s(2) == 0xFE)
        return EncodingCode::Utf16Le;
    if (n >= 2 && s(1) == 0xFE && s(2) == 0xFF)
        return EncodingCode::Utf16Be;
    if (n >= 3 && s(1) == 0xEF && s(2) == 0xBB && s(3) == 0xBF)
        return EncodingCode::Utf8Bom;

    // Binary pre-scan: the last byte and everything after 4096 are not examined.
    for (qsizetype i = 1; i <= 4096 && i < n; ++i) {
        if (s(i) < 0x08 || s(i) == 0xFF)
            return EncodingCode::Binary;
    }

    int r = 0;
    qsizetype i = 1;
    while ((r == 0 || r == 6) && i < n) {
        const unsigned c = s(i);
        if (c == ESC) {
            ++i;
            if (s(i) == 0x24) {
                ++i;
                if (s(i) == 0x42)
                    r = 2;
                else if (s(i) == 0x40)
                    r = 3;
            } else if (s(i) == 0x28 && s(i + 1) == 0x49) {
                ++i; // ESC ( I: half-width katakana, found only in JIS text
                r = 2;
            }
        } else if (c < 0x08 || c == 0xFF) {
            r = 1;
        } else if (c <= 0x7F) {
            // nothing
        } else if (c == 0x8F && in(s(i + 1), 0xA1, 0xFE) && in(s(i + 2), 0xA1, 0xFE)) {
            // EUC-JP's JIS X 0212 character, or a Shift-JIS kanji followed by a kana or a lead byte:
            // undecided, unless a byte Shift-JIS cannot have here (0xFD, 0xFE) settles it.
            r = (s(i + 1) >= 0xFD || s(i + 2) >= 0xFD) ? 4 : 6;
            i += 2;
        } else if (in(c, 0x81, 0x8D) || in(c, 0x8F, 0x9F)) {
            r = 5;
        } else if (c == 0x8E) {
            ++i;
            const unsigned d = s(i);
            if (in(d, 0x40, 0x7E) || in(d, 0x80, 0xA0) || in(d, 0xE0, 0xFC))
                r = 5;
            else if (in(d, 0xA1, 0xDF))
                r = 6;
        } else if (in(c, 0xA1, 0xDF)) {
            ++i;
            unsigned d = s(i);
            if (in(d, 0xF0, 0xFE)) {
                r = 4;
            } else if (in(d, 0xA1, 0xDF)) {
                r = 6;
            } else if (in(d, 0xE0, 0xEF)) {
                r = 6;
                while (d >= 0x40 && i <= n && r == 6) {
                    if (d == 0x8F && in(s(i + 1), 0xA1, 0xFE) && in(s(i + 2), 0xA1, 0xFE))
                        i += 2; // a JIS X 0212 character proves nothing, as above
                    else if (in(d, 0x81, 0x8D) || in(d, 0x8F, 0x9C))
                        r = 5;
                    else if (in(d, 0xFD, 0xFE))
                        r = 4;
                    ++i;
                    d = s(i);
                }
            } else if (d <= 0x9F) {
                r = 5;
            }
        } else if (in(c, 0xF0, 0xFE)) {
            r = 4;
        } else if (in(c, 0xE0, 0xEF)) {
            ++i;
            const unsigned d = s(i);
            if (in(d, 0x40, 0x7E) || in(d, 0x80, 0xA0))
                r = 5;
            else if (in(d, 0xFD, 0xFE))
                r = 4;
            else if (in(d, 0xA1, 0xFC))
                r = 6;
        }
        ++i;
    }
    return r;
}

bool IsUtf8Text(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    if (bytes.size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return false;
    bool multi = false;
    while (p < end) {
        const unsigned char c = *p;
        if (c == 0)
            break;
        if (c < 0x80) {
            ++p;
            // ASCII words without a NUL are skipped whole.
            while (end - p >= 8) {
                uint64_t w;
                std::memcpy(&w, p, 8);
                if ((w & 0x8080808080808080ull) || ((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull))
                    break;
                p += 8;
            }
            continue;
        }
        int need;
        if ((c & 0xF8) == 0xF0)
            need = 3;
        else if ((c & 0xF0) == 0xE0)
            need = 2;
        else if ((c & 0xE0) == 0xC0)
            need = 1;
        else
            return false;
        if (end - p <= need)
            return false;
        for (int k = 1; k <= need; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        multi = true;
        p += need + 1;
    }
    return multi;
}

int DetectLineEnd(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == LF)
            return LineEndCode::Lf;
        if (p[i] == CR)
            return i + 1 < n && p[i + 1] == LF ? LineEndCode::CrLf : LineEndCode::Cr;
    }
    return LineEndCode::None;
}

QByteArray ConvertLineEnd(QByteArrayView text, int target)
{
    const int from = DetectLineEnd(text);
    if (from == LineEndCode::None || from == target || target < 1 || target > 3)
        return text.toByteArray();
    const QByteArrayView newEnd = target == LineEndCode::CrLf ? "\r\n" : target == LineEndCode::Cr ? "\r" : "\n";
    const QByteArrayView oldEnd = from == LineEndCode::CrLf ? "\r\n" : from == LineEndCode::Cr ? "\r" : "\n";
    QByteArray out;
    out.reserve(target == LineEndCode::CrLf ? text.size() + text.size() / 16 + 16 : text.size());
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype at = text.indexOf(oldEnd, pos);
        if (at < 0) {
            out.append(text.sliced(pos));
            break;
        }
        out.append(text.sliced(pos, at - pos));
        out.append(newEnd);
        pos = at + oldEnd.size();
    }
    return out;
}

QByteArray NormalizeLineEndsToCrLf(const QByteArray &text)
{
    const auto *const p = reinterpret_cast<const unsigned char *>(text.constData());
    const auto *const end = p + text.size();
    auto lone = [&](const unsigned char *q) {
        return (*q == LF && (q == p || q[-1] != CR)) || (*q == CR && (q + 1 == end || q[1] != LF));
    };
    // Count what must grow first, so the output is allocated once and CR LF text is shared as it is.
    qsizetype extra = 0;
    for (const auto *q = p; q < end;) {
        if (end - q >= 8) {
            uint64_t w;
            std::memcpy(&w, q, 8);
            const uint64_t a = w ^ 0x0A0A0A0A0A0A0A0Aull, b = w ^ 0x0D0D0D0D0D0D0D0Dull;
            constexpr uint64_t L = 0x0101010101010101ull, H = 0x8080808080808080ull;
            if (!(((a - L) & ~a & H) | ((b - L) & ~b & H))) {
                q += 8;
                continue;
            }
        }
        extra += lone(q);
        ++q;
    }
    if (extra == 0)
        return text;
    QByteArray out;
    out.resize(text.size() + extra);
    char *o = out.data();
    const auto *from = p;
    for (const auto *q = p; q < end; ++q) {
        if ((*q == LF || *q == CR) && lone(q)) {
            std::memcpy(o, from, size_t(q - from));
            o += q - from;
            *o++ = char(CR);
            *o++ = char(LF);
            from = q + 1;
        }
    }
    std::memcpy(o, from, size_t(end - from));
    return out;
}

void JisPairToSjis(unsigned char j1, unsigned char j2, unsigned char &s1, unsigned char &s2)
{
    s1 = (unsigned char)(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
    if (j1 % 2 == 0)
        s2 = (unsigned char)(j2 + 0x7E);
    else
        s2 = (unsigned char)(j2 < 0x60 ? j2 + 0x1F : j2 + 0x20);
}

void SjisPairToJis(unsigned char s1, unsigned char s2, unsigned char &j1, unsigned char &j2)
{
    int a = s1 < 0xA0 ? 2 * s1 - 0xE1 : 2 * s1 - 0x161;
    int b;
    if (s2 >= 0x9F) {
        a += 1;
        b = s2 - 0x7E;
    } else {
        b = s2 >= 0x80 ? s2 - 0x20 : s2 - 0x1F;
    }
    j1 = (unsigned char)a;
    j2 = (unsigned char)b;
}

unsigned HalfWidthKanaToJis(unsigned char k)
{
    return in(k, 0xA1, 0xDF) ? KanaJis[k - 0xA1] : 0;
}

QByteArray JisToSjis(QByteArrayView bytes)
{
    return walkJis(
        bytes,
        [](Writer &w, const Bytes &s, qsizetype i) -> qsizetype {
            if (i + 1 > s.n) { // a pair cut short by the end: the byte is kept
                w.put(s(i));
                return 1;
            }
            unsigned char s1, s2;
            JisPairToSjis(s(i), s(i + 1), s1, s2);
            w.put2(s1, s2);
            return 2;
        },
        [](Writer &w, unsigned char k) { w.put(k); });
}

QByteArray JisToEuc(QByteArrayView bytes)
{
    return walkJis(
        bytes,
        [](Writer &w, const Bytes &s, qsizetype i) -> qsizetype {
            const unsigned char c = s(i);
            w.put(in(c, 0x21, 0x7E) ? c | 0x80 : c);
            return 1;
        },
        [](Writer &w, unsigned char k) { w.put2(0x8E, k); });
}

QByteArray EucToSjis(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    Writer w(bytes.size());
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            w.put(c);
            p = copyAscii(w, p + 1, end);
        } else if (c == 0x80 || c == 0xFF || end - p < 2) {
            w.put(c);
            ++p;
        } else if (c == 0x8E) {
            w.put(p[1]);
            p += 2;
        } else if (isX0212(p, end)) {
            w.put2(0x81, 0xAC); // 〓: Shift-JIS has no JIS X 0212
            p += 3;
        } else {
            unsigned char s1, s2;
            JisPairToSjis(c & 0x7F, p[1] & 0x7F, s1, s2);
            w.put2(s1, s2);
            p += 2;
        }
    }
    return w.finish();
}

QByteArray SjisToEuc(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    Writer w(bytes.size() * 2);
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            w.put(c);
            p = copyAscii(w, p + 1, end);
        } else if (in(c, 0xA1, 0xDF)) {
            w.put2(0x8E, c);
            ++p;
        } else if (end - p < 2) {
            w.put(c);
            ++p;
        } else {
            unsigned char j1, j2;
            SjisPairToJis(c, p[1], j1, j2);
            w.put2(j1 | 0x80, j2 | 0x80);
            p += 2;
        }
    }
    return w.finish();
}

namespace {

// For both sources, euc selects how a kana and a pair are read.
QByteArray toJis(QByteArrayView bytes, bool euc)
{
    const Bytes s = bytesOf(bytes);
    // Worst case: every byte switches the mode (3 bytes of escape) and widens (2 bytes).
    Writer w(bytes.size() * 5);
    bool mode = false;
    qsizetype i = 1;
    while (i <= s.n) {
        const unsigned char c = s.data[i - 1];
        if (c < 0x80) { // CR and LF included
            if (mode) {
                // ESC ( B, not ESC ( J: after ESC ( J (JIS X 0201 Roman) readers show \ as ¥ and ~ as ‾.
                w.escape('(', 'B');
                mode = false;
            }
            w.put(c);
            const auto *p = copyAscii(w, s.data + i, s.data + s.n);
            i = p - s.data + 1;
            continue;
        }
        if (!mode) {
            w.escape('$', 'B');
            mode = true;
        }
        unsigned char kana = 0, mark = 0;
        qsizetype kanaLen = 0;
        if (!euc && in(c, 0xA1, 0xDF)) {
            kana = c;
            mark = s(i + 1);
            kanaLen = 1;
        } else if (euc && c == 0x8E && in(s(i + 1), 0xA1, 0xDF)) {
            kana = s(i + 1);
            mark = s(i + 2) == 0x8E ? s(i + 3) : 0;
            kanaLen = 2;
        }
        if (euc && isX0212(s.data + i - 1, s.data + s.n)) {
            w.put2(0x22, 0x2E); // 〓: ISO-2022-JP has no JIS X 0212
            i += 3;
            continue;
        }
        if (kana) {
            unsigned code = KanaJis[kana - 0xA1];
            bool merged = false;
            if (mark == 0xDE) {
                if (kana == 0xB3) { // ｳﾞ
                    code = 0x2574;
                    merged = true;
                } else if (in(kana, 0xB6, 0xC4) || in(kana, 0xCA, 0xCE)) { // ｶ-ﾄ, ﾊ-ﾎ
                    code += 1;
                    merged = true;
                }
            } else if (mark == 0xDF && in(kana, 0xCA, 0xCE)) {
                code += 2;
                merged = true;
            }
            w.put2(code >> 8, code & 0xFF);
            i += merged ? 2 * kanaLen : kanaLen;
        } else if (i + 1 > s.n) {
            w.put(c); // a pair cut short by the end: the byte is kept
            ++i;
        } else {
            unsigned char j1, j2;
            if (euc) {
                j1 = c & 0x7F;
                j2 = s(i + 1) & 0x7F;
            } else {
                SjisPairToJis(c, s(i + 1), j1, j2);
            }
            w.put2(j1, j2);
            i += 2;
        }
    }
    if (mode)
        w.escape('(', 'B'); // a JIS text ends in ASCII
    return w.finish();
}

} // namespace

QByteArray SjisToJis(QByteArrayView bytes)
{
    return toJis(bytes, false);
}

QByteArray EucToJis(QByteArrayView bytes)
{
    return toJis(bytes, true);
}

QByteArray ConvertCodeFrom(QByteArrayView bytes, int a, int target)
{
    if (a <= 1 || a == target || a == 6)
        return bytes.toByteArray();
    switch (target) {
    case EncodingCode::Jis:
        if (a == 4)
            return EucToJis(bytes);
        if (a == 5)
            return SjisToJis(bytes);
        break;
    case EncodingCode::Euc:
        if (a == 2 || a == 3)
            return JisToEuc(bytes);
        if (a == 5)
            return SjisToEuc(bytes);
        break;
    case EncodingCode::Sjis:
        if (a == 2 || a == 3)
            return JisToSjis(bytes);
        if (a == 4)
            return EucToSjis(bytes);
        if (a == 7 || a == 8) {
            // UTF-16 to Shift-JIS; unmappable characters become "?" as the system conversion did.
            const QByteArray utf8 = Utf16ToUtf8Lossy(bytes.size() >= 2 ? bytes.sliced(2) : QByteArrayView(), a == 8);
            return encodeUtf8ToCp932(utf8, Cp932Repertoire::Cp932, UnmappablePolicy::QuestionMark).bytes;
        }
        break;
    default:
        break;
    }
    return bytes.toByteArray();
}

QByteArray ConvertCode(QByteArrayView bytes, int target)
{
    return ConvertCodeFrom(bytes, DetectEncoding(bytes), target);
}

} // namespace quillon
