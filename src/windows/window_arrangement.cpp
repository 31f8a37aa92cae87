#include "windows/window_arrangement.h"

#include <algorithm>

namespace quillon {

QList<QRect> tileHorizontally(int count, const QRect &area)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    for (int i = 0; i < count; ++i) {
        const int top = area.top() + area.height() * i / count;
        const int bottom = area.top() + area.height() * (i + 1) / count;
        rects.append(QRect(area.left(), top, area.width(), bottom - top));
    }
    return rects;
}

QList<QRect> tileVertically(int count, const QRect &area)
{
    QList<QRect> rects;
    if (count <= 0)
        return rects;
    for (int i = 0; i < count; ++i) {
        const int left = area.left() + area.width() * i / count;
        const int right = area.left() + area.width() * (i + 1) / count;
        rects.append(QRect(left, area.top(), right - left, area.height()));
    }
    return rects;
}

QList<QRect> arrangeIcons(int count, const QSize &iconSize, const QRect &area)
{
    QList<QRect> rects;
    const int perRow = std::max(1, area.width() / std::max(1, iconSize.width()));
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow;
        const int column = i % perRow;
        rects.append(QRect(QPoint(area.left() + column * iconSize.width(),
                                  area.bottom() + 1 - (row + 1) * iconSize.height()),
                           iconSize));
    }
    return rects;
}

std::optional<int> customSize(const QString &answer, int screenLimit)
{
    bool ok = false;
    const int value = answer.trimmed().toInt(&ok);
    if (!ok || value <= 0 || value > screenLimit)
        return std::nullopt;
    return value;
}

QRect centredOn(const QSize &size, const QRect &screen)
{
    return QRect(QPoint(screen.left() + (screen.width() - size.width()) / 2,
                        screen.top() + (screen.height() - size.height()) / 2),
                 size);
}

} // namespace quillon
