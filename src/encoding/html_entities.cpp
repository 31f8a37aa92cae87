#include "encoding/html_entities.h"

#include <cstdint>
#include <vector>

#include <algorithm>
#include <array>

namespace quillon {

char32_t HtmlEntityCodePoint(QByteArrayView name)
{
    if (name.isEmpty())
        return 0;
    // The table is sorted by bytes, so the names of one first letter stand together: search only
    // those.
    struct Range {
        std::uint16_t begin = 0, end = 0;
    };
    static const std::array<Range, 128> byFirst = [] {
        std::array<Range, 128> ranges{};
        for (std::size_t i = 0; i < HtmlEntityCount; ++i) {
            Range &r = ranges[static_cast<unsigned char>(HtmlEntityTable[i].name[0]) & 0x7F];
            if (r.begin == r.end)
                r.begin = std::uint16_t(i);
            r.end = std::uint16_t(i + 1);
        }
        return ranges;
    }();
    const auto first = static_cast<unsigned char>(name[0]);
    if (first >= 0x80)
        return 0;
    const HtmlEntity *const begin = HtmlEntityTable + byFirst[first].begin;
    const HtmlEntity *const end = HtmlEntityTable + byFirst[first].end;
    const HtmlEntity *it = std::lower_bound(begin, end, name,
                                            [](const HtmlEntity &e, QByteArrayView n) { return QByteArrayView(e.name) < n; });
    return it != end && QByteArrayView(it->name) == name ? it->codePoint : 0;
}

QByteArrayView HtmlEntityName(char32_t codePoint)
{
    // Every HTML 4 entity is in the BMP: one slot per code point, the table's index + 1 (0: none).
    static const std::vector<std::uint16_t> index = [] {
        std::vector<std::uint16_t> byPoint(0x10000, 0);
        for (std::size_t i = 0; i < HtmlEntityCount; ++i)
            if (HtmlEntityTable[i].codePoint < 0x10000 && !byPoint[HtmlEntityTable[i].codePoint])
                byPoint[HtmlEntityTable[i].codePoint] = std::uint16_t(i + 1);
        return byPoint;
    }();
    if (codePoint >= 0x10000 || !index[codePoint])
        return {};
    return QByteArrayView(HtmlEntityTable[index[codePoint] - 1].name);
}

} // namespace quillon
