#include "encoding/html_entities.h"

#include <QHash>

#include <algorithm>

namespace quillon {

char32_t HtmlEntityCodePoint(QByteArrayView name)
{
    const HtmlEntity *const end = HtmlEntityTable + HtmlEntityCount;
    const HtmlEntity *it = std::lower_bound(HtmlEntityTable, end, name,
                                            [](const HtmlEntity &e, QByteArrayView n) { return QByteArrayView(e.name) < n; });
    return it != end && QByteArrayView(it->name) == name ? it->codePoint : 0;
}

QByteArrayView HtmlEntityName(char32_t codePoint)
{
    static const QHash<char32_t, const char *> names = [] {
        QHash<char32_t, const char *> h;
        for (std::size_t i = 0; i < HtmlEntityCount; ++i)
            h.insert(HtmlEntityTable[i].codePoint, HtmlEntityTable[i].name); // insert: one name each
        return h;
    }();
    const char *name = names.value(codePoint, nullptr);
    return name ? QByteArrayView(name) : QByteArrayView();
}

} // namespace quillon
