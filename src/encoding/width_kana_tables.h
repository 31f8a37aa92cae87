#pragma once

// The exact character tables of the width, kana, case and Greek conversions, over code points.
// Each correspondence is defined once here; the text conversions, HanKanaToZen and the search's
// folding all read these lookups. No locale is consulted.
namespace quillon {

// Full-width form of a half-width character: ASCII 0x21-0x7E to U+FF01-U+FF5E, the blank to
// U+3000, a half-width katakana U+FF61-U+FF9F to its JIS X 0208 form. 0 for anything else.
char32_t WideOf(char32_t narrow);
// The inverse of WideOf; 0 for anything without a half-width form (ヵ ヶ ヮ, ￥, ...).
char32_t NarrowOf(char32_t wide);

// The one full-width kana a half-width katakana and a following ﾞ or ﾟ stand for: ｶﾞ-ﾄﾞ, ﾊﾞ-ﾎﾞ,
// ｳﾞ, ﾜﾞ, ｦﾞ and ﾊﾟ-ﾎﾟ. 0 for any other combination.
char32_t WidePairOf(char32_t base, char32_t mark);
// The two half-width characters of such a kana (ガ to ｶ ﾞ); both 0 when it has none.
struct NarrowPair {
    char32_t base = 0;
    char32_t mark = 0;
};
NarrowPair NarrowPairOf(char32_t wide);

// Hiragana U+3041-U+3096 and ゝゞ to katakana U+30A1-U+30F6 and ヽヾ, and back. 0 otherwise.
char32_t KatakanaOf(char32_t hiragana);
char32_t HiraganaOf(char32_t katakana);

// ASCII and full-width Latin letters only. 0 for anything else.
char32_t UpperOf(char32_t c);
char32_t LowerOf(char32_t c);

// ASCII letters to Greek letters of the same case (J and V have none) and digits to the Roman
// numerals Ⅰ-Ⅸ, 0 to Ⅹ. 0 for anything else.
char32_t GreekOf(char32_t c);

// Half-width katakana and marks.
inline constexpr char32_t HalfVoicedMark = 0xFF9E;     // ﾞ
inline constexpr char32_t HalfSemiVoicedMark = 0xFF9F; // ﾟ
inline bool IsHalfWidthKatakana(char32_t c)
{
    return c >= 0xFF61 && c <= 0xFF9F;
}

} // namespace quillon
