#pragma once

#include <QString>
#include <QStringList>

namespace quillon {

struct IoResult;

// What the image-plug-in check at start-up needs to know.
struct ImagePluginInfo {
    QString path;
    QString name; // the plug-in's information text
};

// Built-in image readers count as one plug-in; true when any reader handles GIF or PNG.
bool CheckInstallSusiePlugin(const QList<ImagePluginInfo> &plugins);

// The built-in readers of this Qt installation, as a plug-in entry ("" when Qt has no image formats).
ImagePluginInfo BuiltInImageReaders();

// Stores the check box of the plug-in dialog as the setting chkSusieInstallCheck, changing only
// that section of "setting.ini".
IoResult StoreSusieInstallCheck(const QString &settingIniPath, bool checked);

} // namespace quillon
