#pragma once

#include <QString>

class QWidget;

namespace quillon {

// Window placement per form name, kept in "placement.ini" of the data folder as saveGeometry().
// RecoverWindow does nothing when nothing is stored.
void RecoverWindow(QWidget &form, const QString &dataFolder);
bool SaveWindow(const QWidget &form, const QString &dataFolder);

} // namespace quillon
