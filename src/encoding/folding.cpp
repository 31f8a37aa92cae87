#include "encoding/folding.h"

#include "encoding/cp932.h"
#include "encoding/width_kana_tables.h"

namespace quillon {

char32_t FoldChar(char32_t c, unsigned flags)
{
    if (flags & FoldWidth) {
        if (IsHalfWidthKatakana(c))
            c = WideOf(c);
        else if (const char32_t n = NarrowOf(c); n && n < 0x80)
            c = n;
    }
    if (flags & FoldKana) {
        if (const char32_t k = KatakanaOf(c))
            c = k;
    }
    return c;
}

FoldedChar FoldAt(QByteArrayView text, qsizetype pos, unsigned flags)
{
    const auto *const begin = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = begin + text.size();
    const unsigned char *p = begin + pos;
    char32_t c = 0;
    const int len = decodeUtf8Char(p, end, c);
    if (len == 0)
        return {InvalidByteFold + *p, pos, pos + 1};
    if ((flags & FoldWidth) && IsHalfWidthKatakana(c) && p + len < end) {
        char32_t mark = 0;
        const int markLen = decodeUtf8Char(p + len, end, mark);
        if (markLen) {
            if (const char32_t merged = WidePairOf(c, mark))
                return {FoldChar(merged, flags), pos, pos + len + markLen};
        }
    }
    return {FoldChar(c, flags), pos, pos + len};
}

QList<FoldedChar> FoldText(QByteArrayView text, unsigned flags)
{
    QList<FoldedChar> out;
    for (qsizetype pos = 0; pos < text.size();) {
        out.append(FoldAt(text, pos, flags));
        pos = out.constLast().end;
    }
    return out;
}

} // namespace quillon
