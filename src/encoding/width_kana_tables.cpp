#include "encoding/width_kana_tables.h"

#include "encoding/japanese_codes.h"

#include <array>

namespace quillon {

namespace {

// The Unicode form of the JIS X 0208 codes the half-width katakana table uses: row 5 (katakana)
// and the eight punctuation marks of row 1.
constexpr char32_t jisKanaToUnicode(unsigned jis)
{
    if (jis >= 0x2521 && jis <= 0x2576)
        return 0x30A1 + (jis - 0x2521);
    switch (jis) {
    case 0x2122: return 0x3001; // 、
    case 0x2123: return 0x3002; // 。
    case 0x2126: return 0x30FB; // ・
    case 0x212B: return 0x309B; // ゛
    case 0x212C: return 0x309C; // ゜
    case 0x213C: return 0x30FC; // ー
    case 0x2156: return 0x300C; // 「
    case 0x2157: return 0x300D; // 」
    default: return 0;
    }
}

struct KanaTables {
    std::array<char32_t, 63> wide{};          // U+FF61-U+FF9F to full-width
    std::array<char32_t, 0x100> narrow{};     // U+3000-U+30FF to half-width
    std::array<NarrowPair, 0x60> pairs{};     // U+30A0-U+30FF to half-width base and mark
    std::array<char32_t, 63> voiced{};        // base to its kana with ﾞ
    std::array<char32_t, 63> semiVoiced{};    // base to its kana with ﾟ

    KanaTables()
    {
        for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) {
            // U+FF61-U+FF9F are the Shift-JIS bytes 0xA1-0xDF in order.
            const char32_t w = jisKanaToUnicode(HalfWidthKanaToJis((unsigned char)(c - 0xFF61 + 0xA1)));
            wide[c - 0xFF61] = w;
            narrow[w - 0x3000] = c;
        }
        auto pair = [this](char32_t base, char32_t mark, char32_t kana) {
            (mark == HalfVoicedMark ? voiced : semiVoiced)[base - 0xFF61] = kana;
            pairs[kana - 0x30A0] = {base, mark};
        };
        // ｶ-ﾄ and ﾊ-ﾎ: the voiced kana follows its plain one, the semi-voiced one the voiced.
        for (char32_t c = 0xFF76; c <= 0xFF84; ++c)
            pair(c, HalfVoicedMark, wide[c - 0xFF61] + 1);
        for (char32_t c = 0xFF8A; c <= 0xFF8E; ++c) {
            pair(c, HalfVoicedMark, wide[c - 0xFF61] + 1);
            pair(c, HalfSemiVoicedMark, wide[c - 0xFF61] + 2);
        }
        pair(0xFF73, HalfVoicedMark, 0x30F4); // ｳﾞ ヴ
        pair(0xFF9C, HalfVoicedMark, 0x30F7); // ﾜﾞ ヷ
        pair(0xFF66, HalfVoicedMark, 0x30FA); // ｦﾞ ヺ
    }
};

const KanaTables &kanaTables()
{
    static const KanaTables tables;
    return tables;
}

// Greek letters of A-Z; 0 for J and V.
constexpr char32_t GreekCapitals[26] = {
    0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0, 0x03A9, 0x039E, 0x03A8, 0x0396,
};

} // namespace

char32_t WideOf(char32_t c)
{
    if (c >= 0x21 && c <= 0x7E)
        return c - 0x21 + 0xFF01;
    if (c == 0x20)
        return 0x3000;
    if (IsHalfWidthKatakana(c))
        return kanaTables().wide[c - 0xFF61];
    return 0;
}

char32_t NarrowOf(char32_t c)
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        return c - 0xFF01 + 0x21;
    if (c == 0x3000)
        return 0x20;
    if (c > 0x3000 && c <= 0x30FF)
        return kanaTables().narrow[c - 0x3000];
    return 0;
}

char32_t WidePairOf(char32_t base, char32_t mark)
{
    if (base < 0xFF61 || base > 0xFF9F)
        return 0;
    if (mark == HalfVoicedMark)
        return kanaTables().voiced[base - 0xFF61];
    if (mark == HalfSemiVoicedMark)
        return kanaTables().semiVoiced[base - 0xFF61];
    return 0;
}

NarrowPair NarrowPairOf(char32_t c)
{
    if (c < 0x30A0 || c > 0x30FF)
        return {};
    return kanaTables().pairs[c - 0x30A0];
}

char32_t KatakanaOf(char32_t c)
{
    if ((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E)
        return c + 0x60;
    return 0;
}

char32_t HiraganaOf(char32_t c)
{
    if ((c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE)
        return c - 0x60;
    return 0;
}

char32_t UpperOf(char32_t c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 0xFF41 && c <= 0xFF5A))
        return c - 0x20;
    return 0;
}

char32_t LowerOf(char32_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xFF21 && c <= 0xFF3A))
        return c + 0x20;
    return 0;
}

char32_t GreekOf(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return GreekCapitals[c - 'A'];
    if (c >= 'a' && c <= 'z')
        return GreekCapitals[c - 'a'] ? GreekCapitals[c - 'a'] + 0x20 : 0;
    if (c >= '1' && c <= '9')
        return 0x2160 + (c - '1');
    if (c == '0')
        return 0x2169;
    return 0;
}

} // namespace quillon
