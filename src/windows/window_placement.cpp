#include "windows/window_placement.h"

#include "settings/ini_file.h"

#include <QWidget>

namespace quillon {

namespace {
QString placementFile(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("placement.ini");
}
} // namespace

void RecoverWindow(QWidget &form, const QString &dataFolder)
{
    const std::optional<IniFile> ini = readIniFile(placementFile(dataFolder));
    if (!ini)
        return;
    const std::optional<QByteArray> geometry = ini->value(form.objectName().toUtf8(), "Geometry");
    if (geometry && !geometry->isEmpty())
        form.restoreGeometry(QByteArray::fromBase64(*geometry));
}

bool SaveWindow(const QWidget &form, const QString &dataFolder)
{
    const QByteArray geometry = form.saveGeometry().toBase64();
    return bool(updateIniFile(placementFile(dataFolder), [&](IniFile &ini) {
        ini.setValue(form.objectName().toUtf8(), "Geometry", geometry);
    }));
}

} // namespace quillon
