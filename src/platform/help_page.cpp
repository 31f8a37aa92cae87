#include "platform/help_page.h"

#include "platform/app_paths.h"
#include "platform/prompter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quillon {

QString helpFilePath(const QString &programFolder)
{
    QString folder = programFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("help.html");
}

bool OpenHelpIn(const QString &programFolder, const QString &topic)
{
    const QString page = helpFilePath(programFolder);
    if (!QFileInfo(page).isFile()) {
        Prompter::current().warn(QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙ「") + page + QStringLiteral("」が見つかりません。"));
        return false;
    }
    QUrl url = QUrl::fromLocalFile(page);
    if (!topic.isEmpty())
        url.setFragment(topic);
    return QDesktopServices::openUrl(url);
}

bool OpenHelp(const QString &topic)
{
    return OpenHelpIn(AppPaths::current().programFolder(), topic);
}

} // namespace quillon
