#include "encoding/text_conversions.h"

#include "encoding/japanese_codes.h"
#include "encoding/width_kana_tables.h"

#include <algorithm>
#include <array>
#include <atomic>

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

// Walks UTF-8 text one character at a time with a look-ahead of one; step(c, next) decides.
template <typename StepFn>
ConvertedText convertWalk(QByteArrayView utf8, StepFn step)
{
    ConvertedText r;
    r.text.resize(utf8.size() * 3 + 8); // no step writes more than three times the bytes it reads (! to ！)
    char *o = r.text.data();
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = p + utf8.size();
    char32_t c = 0, next = 0;
    int len = p < end ? decodeUtf8Char(p, end, c) : 0;
    while (p < end) {
        if (len == 0) { // not UTF-8: copied
            *o++ = char(*p++);
            len = p < end ? decodeUtf8Char(p, end, c) : 0;
            continue;
        }
        const unsigned char *q = p + len;
        const int nextLen = q < end ? decodeUtf8Char(q, end, next) : 0;
        const ConversionStep s = step(c, nextLen ? next : char32_t(0));
        if (s.count == 0) {
            o = std::copy(p, q, o);
            p = q;
            c = next;
            len = nextLen;
            continue;
        }
        for (int i = 0; i < s.count; ++i)
            o = appendUtf8(o, s.out[i]);
        r.changed += s.consumed;
        if (s.consumed == 2) {
            p = q + nextLen;
            len = p < end ? decodeUtf8Char(p, end, c) : 0;
        } else {
            p = q;
            c = next;
            len = nextLen;
        }
    }
    r.text.resize(o - r.text.data());
    if (r.text.capacity() > 2 * r.text.size() + 64)
        r.text.squeeze(); // do not keep the worst-case room of a large text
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

// A step through a one-to-one lookup, kept only when the document can hold the result.
template <typename Lookup>
auto heldLookup(const TextRepertoire &repertoire, Lookup lookup)
{
    return [&repertoire, lookup](char32_t c, char32_t) {
        const char32_t r = lookup(c);
        return r && RepertoireHolds(repertoire, r) ? stepTo(r) : ConversionStep{};
    };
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
    return convertWalk(utf8, [&repertoire](char32_t c, char32_t) {
        if (const char32_t n = NarrowOf(c))
            return RepertoireHolds(repertoire, n) ? stepTo(n) : ConversionStep{};
        const NarrowPair pair = NarrowPairOf(c);
        if (pair.base && RepertoireHolds(repertoire, pair.base) && RepertoireHolds(repertoire, pair.mark))
            return ConversionStep{1, 2, {pair.base, pair.mark}};
        return ConversionStep{};
    });
}

ConvertedText HanToZen(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    return convertWalk(utf8, [&repertoire](char32_t c, char32_t next) {
        if (const char32_t merged = WidePairOf(c, next); merged && RepertoireHolds(repertoire, merged))
            return ConversionStep{2, 1, {merged, 0}};
        // A pair the encoding cannot hold falls back to its members, one by one.
        const char32_t w = WideOf(c);
        return w && RepertoireHolds(repertoire, w) ? stepTo(w) : ConversionStep{};
    });
}

ConvertedText ZenHiraToZenKana(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    return convertWalk(utf8, heldLookup(repertoire, KatakanaOf));
}

ConvertedText ZenKanaToZenHira(QByteArrayView utf8, const TextRepertoire &repertoire)
{
    return convertWalk(utf8, heldLookup(repertoire, HiraganaOf));
}

// Case and Greek results are in every Japanese encoding.
ConvertedText LCToUC(QByteArrayView utf8)
{
    return convertWalk(utf8, [](char32_t c, char32_t) { return stepTo(UpperOf(c)); });
}

ConvertedText UCToLC(QByteArrayView utf8)
{
    return convertWalk(utf8, [](char32_t c, char32_t) { return stepTo(LowerOf(c)); });
}

ConvertedText ChangeGreece(QByteArrayView utf8)
{
    return convertWalk(utf8, [](char32_t c, char32_t) { return stepTo(GreekOf(c)); });
}

ConvertedText HanKanaToZen(QByteArrayView utf8)
{
    return convertWalk(utf8, hanKanaStep);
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
