#pragma once

// Geometry of the window arrangement commands. Pure logic over rectangles.
#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace quillon {

// Horizontal tiling stacks the windows in one column, each as wide as the area; vertical tiling
// puts them side by side in one row.
QList<QRect> tileHorizontally(int count, const QRect &area);
QList<QRect> tileVertically(int count, const QRect &area);
// Minimised windows in rows along the bottom edge, left to right.
QList<QRect> arrangeIcons(int count, const QSize &iconSize, const QRect &area);

// An answer to the custom size questions: a whole number of pixels no larger than the screen;
// anything else keeps the current size (nullopt).
std::optional<int> customSize(const QString &answer, int screenLimit);
// The window of that size centred on the screen.
QRect centredOn(const QSize &size, const QRect &screen);

} // namespace quillon
