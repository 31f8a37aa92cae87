#pragma once

// Width- and kana-insensitive comparison for searching: the text is read as a sequence of folded
// characters, each with the bytes of the source it came from. The folds come from the width and
// kana tables (width_kana_tables.h), so searching and the conversions agree: ｶﾞ folds like ガ,
// ｳﾞ like ヴ, Ａ like A, and (with kana folding) が like ガ.
#include <QByteArrayView>
#include <QList>

namespace quillon {

enum FoldFlag : unsigned {
    FoldWidth = 1, // full-width ASCII and U+3000 to ASCII; half-width katakana (pairs merged) to full-width
    FoldKana = 2,  // hiragana to katakana
};

// A byte that is not well-formed UTF-8 folds to InvalidByteFold + the byte, which matches only
// the same byte.
inline constexpr char32_t InvalidByteFold = 0x110000;

struct FoldedChar {
    char32_t codePoint = 0;
    qsizetype begin = 0; // source bytes [begin, end)
    qsizetype end = 0;
    friend bool operator==(const FoldedChar &, const FoldedChar &) = default;
};

// The one character the fold of a single code point gives (a pair needs FoldAt).
char32_t FoldChar(char32_t c, unsigned flags);
// The folded character starting at pos (pos < text.size()); a half-width kana and its mark are
// taken together when they fold to one kana.
FoldedChar FoldAt(QByteArrayView text, qsizetype pos, unsigned flags);
// The whole text, left to right.
QList<FoldedChar> FoldText(QByteArrayView text, unsigned flags);

} // namespace quillon
