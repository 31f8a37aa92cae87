#include "app/image_reader_check.h"

#include "settings/ini_file.h"

#include <QImageReader>

namespace quillon {

bool CheckInstallSusiePlugin(const QList<ImagePluginInfo> &plugins)
{
    for (const ImagePluginInfo &plugin : plugins) {
        const QString name = plugin.name.toLower();
        if (name.contains(QLatin1String("gif")) || name.contains(QLatin1String("png")))
            return true;
    }
    return false;
}

ImagePluginInfo BuiltInImageReaders()
{
    QStringList formats;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(f);
    return {QStringLiteral("builtin:"), formats.join(u' ')};
}

IoResult StoreSusieInstallCheck(const QString &settingIniPath, bool checked)
{
    return updateIniFile(settingIniPath, [checked](IniFile &ini) {
        ini.setValue("chkSusieInstallCheck", "Checked", checked ? "1" : "0");
    });
}

} // namespace quillon
