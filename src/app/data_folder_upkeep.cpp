/*
 * Upkeep for an older data folder: it deletes listed language files and tells the user about each
 * one, and it moves one value from main.ini to setting.ini once, leaving a marker file so the move
 * is not repeated. Paths are built by plain concatenation, so dataFolder must end in a separator.
 */
#include "app/data_folder_upkeep.h"

#include "encoding/file_error_text.h"
#include "platform/prompter.h"
#include "settings/ini_file.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {

void RemoveObsoleteLanguageFiles(const QString &dataFolder, Prompter &prompter)
{
    struct Obsolete { const char *file; const char *message; };
    static const Obsolete obsolete[] = {
        {"language/Perl.lan",
         "「Perl」の言語定義が残っていましたので削除しました。ver6.72からはPerlの定義は独立しましたので、"
         "「詳細設定」の「Perl」の項目をご覧になって設定して下さい。"},
        {"language/css.lan",
         "「CSS」の言語定義が残っていましたので削除しました。ver7.68からはCSSの実装機構が内蔵され、"
         "「詳細設定」の「HTML→色・背景色」にて、詳細な色分けができるようになっております。"},
    };
    // Each listed file that exists is first reported and then removed; absent files are skipped
    // without a message.
    for (const Obsolete &o : obsolete) {
        const QString path = dataFolder + QString::fromUtf8(o.file);
        if (QFileInfo::exists(path)) {
            prompter.inform(QString::fromUtf8(o.message));
            QFile::remove(path);
        }
    }
}

IoResult MigrateLintPath(const QString &dataFolder)
{
    const QString revise = dataFolder + QStringLiteral("revise.dat");
    const QString mainIni = dataFolder + QStringLiteral("main.ini");
    // If the marker already exists, nothing is read or written.
    if (QFileInfo::exists(revise))
        return {};
    QString error;
    const std::optional<IniFile> main = readIniFile(mainIni, &error);
    if (!main)
        return {false, error};
    // Without the section, no marker is written, so the same check runs again at the next call.
    if (!main->hasSection("actLintSetting"))
        return {};

    // A missing key gives an empty path, and that empty value is still written into setting.ini
    // below.
    const QByteArray lintPath = main->value("actLintSetting", "Hint").value_or(QByteArray());
    IoResult result = updateIniFile(mainIni, [](IniFile &ini) { ini.removeKey("actLintSetting", "Hint"); });
    if (!result)
        return result;

    // The marker is created only after main.ini was rewritten; an earlier failure returns first,
    // so the next call tries the whole move again.
    QFile marker(revise);
    if (!marker.open(QIODevice::WriteOnly))
        return {false, withFileErrorReason(revise + QStringLiteral(" を作成できません"), marker)};
    marker.close();

    const QString settingIni = dataFolder + QStringLiteral("setting.ini");
    // If setting.ini does not exist, the value is written nowhere and the main.ini result is
    // returned.
    if (QFileInfo::exists(settingIni))
        result = updateIniFile(settingIni, [&](IniFile &ini) { ini.setValue("txtHTMLLint", "Text", lintPath); });
    return result;
}

} // namespace quillon
