#include "encoding/text_conversions.h"

#include "encoding/japanese_codes.h"
#include "encoding/large_buffer.h"
#include "encoding/width_kana_tables.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bitset>
#include <vector>

namespace quillon {

namespace {

// What one step of a conversion gives: up to two characters for `consumed` input characters.
struct ConversionStep {
    int consumed = 1;
    int count = 0; // 0: the input character is copied
    char32_t out[2] = {0, 0};
};

inline ConversionStep stepTo(char32_t c)
{
    return c ? ConversionStep{1, 1, {c, 0}} : ConversionStep{};
}

// What a conversion does to each BMP character (every table is over the BMP): `to` is the one
// character that replaces it (0: none), `special` marks the characters whose step needs the
// look-ahead or gives two characters. Everything else is copied in runs without a look.
struct FlatTable {
    std::vector<char16_t> to = std::vector<char16_t>(0x10000, 0);
    std::bitset<0x10000> special;
};

template <typename Single, typename Special>
FlatTable flatTable(Single single, Special special)
{
    FlatTable t;
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (special(c))
            t.special.set(c);
        else if (const char32_t r = single(c))
            t.to[c] = char16_t(r);
    }
    return t;
}

// One table per repertoire: none (Unicode and raw documents), CP932, JIS X 0208.
int repertoireSlot(const TextRepertoire &repertoire)
{
    return !repertoire ? 0 : *repertoire == Cp932Repertoire::Cp932 ? 1 : 2;
}

template <typename Build>
std::array<FlatTable, 3> perRepertoire(Build build)
{
    return {build(TextRepertoire{}), build(TextRepertoire{Cp932Repertoire::Cp932}),
            build(TextRepertoire{Cp932Repertoire::JisX0208})};
}

constexpr bool noSpecial(char32_t)
{
    return false;
}

// The common UTF-8 forms inline (ASCII, two bytes, three bytes without the E0/ED limits); the rest
// through the full decoder.
inline int decodeAt(const unsigned char *p, const unsigned char *end, char32_t &c)
{
    const unsigned b = *p;
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (((b >= 0xE1 && b <= 0xEC) || b >= 0xEE) && b <= 0xEF && end - p >= 3 && (p[1] & 0xC0) == 0x80
        && (p[2] & 0xC0) == 0x80) {
        c = ((b & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        return 3;
    }
    return decodeUtf8Char(p, end, c);
}

inline char *putBmp(char *o, char16_t c)
{
    if (c < 0x80) {
        *o++ = char(c);
    } else if (c < 0x800) {
        *o++ = char(0xC0 | (c >> 6));
        *o++ = char(0x80 | (c & 0x3F));
    } else {
        *o++ = char(0xE0 | (c >> 12));
        *o++ = char(0x80 | ((c >> 6) & 0x3F));
        *o++ = char(0x80 | (c & 0x3F));
    }
    return o;
}

// Walks UTF-8 text: runs that nothing changes are copied as they stand, one-to-one characters come
// from the table, and step(c, next) decides for the special ones with a look-ahead of one.
template <typename StepFn>
ConvertedText convertWalk(QByteArrayView utf8, const FlatTable &table, StepFn step)
{
    ConvertedText r;
    // Room for the worst case up front: untouched room costs no memory, and the final shrink of a
    // large block happens in place. Growing would instead move the block and fault it in again.
    r.text.resize(utf8.size() * 3 + 64);
    adviseLargeBuffer(r.text);
    char *o = r.text.data();
    char *limit = o + r.text.size();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = p + utf8.size();
    const char16_t *const to = table.to.data();
    // Room for n more bytes: no step writes more than three times what it reads (! to ！).
    auto room = [&](qsizetype n) {
        if (limit - o >= n)
            return;
        const qsizetype used = o - r.text.data();
        r.text.resize(std::max(used + n, r.text.size() + r.text.size() / 2));
        adviseLargeBuffer(r.text);
        o = r.text.data() + used;
        limit = r.text.data() + r.text.size();
    };
    while (p < end) {
        const unsigned char *run = p;
        char32_t c = 0;
        int len = 0;
        bool found = false;
        while (p < end) {
            len = decodeAt(p, end, c);
            if (len == 0) { // not UTF-8: copied
                ++p;
                continue;
            }
            if (c < 0x10000 && (to[c] || table.special[c])) {
                found = true;
                break;
            }
            p += len;
        }
        room(p - run + 8);
        o = std::copy(run, p, o);
        if (!found)
            break;
        if (const char16_t single = to[c]) {
            o = putBmp(o, single);
            ++r.changed;
            p += len;
            continue;
        }
        const unsigned char *q = p + len;
        char32_t next = 0;
        const int nextLen = q < end ? decodeAt(q, end, next) : 0;
        const ConversionStep s = step(c, nextLen ? next : char32_t(0));
        if (s.count == 0) {
            o = std::copy(p, q, o);
            p = q;
            continue;
        }
        for (int i = 0; i < s.count; ++i)
            o = appendUtf8(o, s.out[i]);
        r.changed += s.consumed;
        p = s.consumed == 2 ? q + nextLen : q;
    }
    r.text.resize(o - r.text.data());
    if (r.text.capacity() > r.text.size() + r.text.size() / 2 + 64)
        r.text.squeeze(); // do not keep the room of a large text
    return r;
}

// Whether a repertoire holds a BMP character, asked of the encoder once per character.
class HoldsCache {
public:
    explicit HoldsCache(Cp932Repertoire repertoire) : repertoire_(repertoire) {}
    bool holds(char32_t c)
    {
        if (c >= 0x10000)
            return ask(c);
        uint8_t state = states_[c].load(std::memory_order_relaxed);
        if (state == 0) {
            state = ask(c) ? 1 : 2;
            states_[c].store(state, std::memory_order_relaxed);
        }
        return state == 1;
    }

private:
    bool ask(char32_t c) const
    {
        char buf[4];
        const char *e = appendUtf8(buf, c);
        return encodeUtf8ToCp932(QByteArrayView(buf, e - buf), repertoire_).ok();
    }
    Cp932Repertoire repertoire_;
    std::array<std::atomic<uint8_t>, 0x10000> states_{};
};

HoldsCache &holdsCache(Cp932Repertoire repertoire)
{
    static HoldsCache cp932(Cp932Repertoire::Cp932);
    static HoldsCache jis(Cp932Repertoire::JisX0208);
    return repertoire == Cp932Repertoire::Cp932 ? cp932 : jis;
}

bool takesMarks(char32_t k)
{
    return (k >= 0xFF76 && k <= 0xFF84) || (k >= 0xFF8A && k <= 0xFF8E); // ｶ-ﾄ, ﾊ-ﾎ
}

bool isHalfPunctuation(char32_t k)
{
    return (k >= 0xFF61 && k <= 0xFF65) || k == 0xFF70; // ｡｢｣､･ and ｰ
}

ConversionStep hanKanaStep(char32_t k, char32_t next)
{
    if (!IsHalfWidthKatakana(k) || k == HalfVoicedMark || k == HalfSemiVoicedMark)
        return {}; // lone marks are copied
    const bool marked = next == HalfVoicedMark || next == HalfSemiVoicedMark;
    if (!marked || isHalfPunctuation(k))
        return stepTo(WideOf(k));
    if (takesMarks(k)) {
        if (const char32_t merged = WidePairOf(k, next))
            return {2, 1, {merged, 0}};
    }
    // ｳﾞ, ｶﾟ and any other kana with a mark: the kana and the separate mark.
    return {2, 2, {WideOf(k), WideOf(next)}};
}

} // namespace

TextRepertoire RepertoireOf(int encodingCode, bool raw)
{
    if (raw)
        return std::nullopt;
    switch (encodingCode) {
    case EncodingCode::Ascii:
    case EncodingCode::Sjis:
        return Cp932Repertoire::Cp932;
    case EncodingCode::Jis:
    case EncodingCode::Euc:
    case EncodingCode::EucOrSjis:
        return Cp932Repertoire::JisX0208;
    default:
        return std::nullopt;
    }
}

bool RepertoireHolds(const TextRepertoire &repertoire, char32_t c)
{
    return !repertoire || holdsCache(*repertoire).holds(c);
}

ConvertedText ZenToHan(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    // A character with a narrow form takes it when held, and is copied when not; one without gives
    // its pair (ガ: ｶﾞ) when both members are held.
    static const auto tables = perRepertoire([](const TextRepertoire &r) {
        return flatTable([&r](char32_t c) { const char32_t n = NarrowOf(c); return n && RepertoireHolds(r, n) ? n : 0; },
                         [](char32_t c) { return !NarrowOf(c) && NarrowPairOf(c).base; });
    });
    return convertWalk(utf8, tables[repertoireSlot(repertoire)], [&repertoire](char32_t c, char32_t) {
        const NarrowPair pair = NarrowPairOf(c);
        if (RepertoireHolds(repertoire, pair.base) && RepertoireHolds(repertoire, pair.mark))
            return ConversionStep{1, 2, {pair.base, pair.mark}};
        return ConversionStep{};
    });
}

ConvertedText HanToZen(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    // Half-width katakana look at the next character for a mark.
    static const auto tables = perRepertoire([](const TextRepertoire &r) {
        return flatTable([&r](char32_t c) { const char32_t w = WideOf(c); return w && RepertoireHolds(r, w) ? w : 0; },
                         IsHalfWidthKatakana);
    });
    return convertWalk(utf8, tables[repertoireSlot(repertoire)], [&repertoire](char32_t c, char32_t next) {
        if (const char32_t merged = WidePairOf(c, next); merged && RepertoireHolds(repertoire, merged))
            return ConversionStep{2, 1, {merged, 0}};
        // A pair the encoding cannot hold falls back to its members, one by one.
        const char32_t w = WideOf(c);
        return w && RepertoireHolds(repertoire, w) ? stepTo(w) : ConversionStep{};
    });
}

namespace {

template <typename Lookup>
auto heldTables(Lookup lookup)
{
    return perRepertoire([lookup](const TextRepertoire &r) {
        return flatTable([&r, lookup](char32_t c) { const char32_t k = lookup(c); return k && RepertoireHolds(r, k) ? k : 0; },
                         noSpecial);
    });
}

ConversionStep neverCalled(char32_t, char32_t)
{
    return {};
}

} // namespace

ConvertedText ZenHiraToZenKana(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    static const auto tables = heldTables(KatakanaOf);
    return convertWalk(utf8, tables[repertoireSlot(repertoire)], neverCalled);
}

ConvertedText ZenKanaToZenHira(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    static const auto tables = heldTables(HiraganaOf);
    return convertWalk(utf8, tables[repertoireSlot(repertoire)], neverCalled);
}

// Case and Greek results are in every Japanese encoding.
ConvertedText LCToUC(QByteArrayView utf8)
{
    static const FlatTable table = flatTable(UpperOf, noSpecial);
    return convertWalk(utf8, table, neverCalled);
}

ConvertedText UCToLC(QByteArrayView utf8)
{
    static const FlatTable table = flatTable(LowerOf, noSpecial);
    return convertWalk(utf8, table, neverCalled);
}

ConvertedText ChangeGreece(QByteArrayView utf8)
{
    static const FlatTable table = flatTable(GreekOf, noSpecial);
    return convertWalk(utf8, table, neverCalled);
}

ConvertedText HanKanaToZen(QByteArrayView utf8)
{
    static const FlatTable table = flatTable([](char32_t) { return char32_t(0); }, IsHalfWidthKatakana);
    return convertWalk(utf8, table, hanKanaStep);
}

QString HanKanaToZen(const QString &text)
{
    // Half-width katakana are BMP characters, so UTF-16 units can be read as characters here;
    // surrogate halves are copied like any other unit.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const char32_t next = i + 1 < text.size() ? text[i + 1].unicode() : 0;
        const ConversionStep s = hanKanaStep(text[i].unicode(), next);
        if (s.count == 0) {
            out += text[i++];
            continue;
        }
        for (int k = 0; k < s.count; ++k)
            out += QChar(char16_t(s.out[k]));
        i += s.consumed;
    }
    return out;
}

} // namespace quillon
