#include "files/recent_menu.h"

#include "windows/document_windows.h"
#include "windows/file_tab_bar.h"
#include "platform/document_opener.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QMenu>

namespace quillon {

RecentMenu::RecentMenu(const QString &dataFolder, const Settings &settings, Prompter &prompter,
                       DocumentWindows &windows, QObject *parent)
    : QObject(parent), m_files(dataFolder), m_settings(settings), m_prompter(prompter), m_windows(windows)
{
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("popRecent"));
}

RecentMenu::~RecentMenu()
{
    delete m_menu;
}

void RecentMenu::recent(const QString &path)
{
    const RecentFiles::Outcome out = m_files.recent(path, m_settings.updMaxRecent);
    if (!out.written)
        m_prompter.ask(PromptKind::Error, out.written.error, Answer::Ok);
    if (IsNewDocumentName(path))
        return;
    rebuild(out.shown);
    if (path == QLatin1String("?"))
        m_lastFile.clear();
    if (path == QLatin1String("?") && m_settings.chkLastFileDir) {
        for (const QString &entry : out.shown)
            if (QFileInfo(entry).isFile()) {
                m_lastFile = entry;
                break;
            }
    }
}

void RecentMenu::rebuild(const QStringList &list)
{
    if (!m_menu)
        return;
    m_menu->clear();
    const FileTypeRules &rules = m_windows.fileTypeRules();
    for (const RecentMenuItem &item : RecentMenuItems(list)) {
        if (item.separatorBefore)
            m_menu->addSeparator();
        QAction *action = m_menu->addAction(item.caption);
        action->setToolTip(item.path);
        action->setStatusTip(item.path);
        const int image = QFileInfo(item.path).isFile() ? GetIconIndex(extype(item.path, false, rules), rules) : 4;
        action->setIcon(FileTabBar::imageFor(image));
        const QString path = item.path;
        connect(action, &QAction::triggered, this, [this, path] { RecentFileOpen(path); });
    }
}

void RecentMenu::RecentFileOpen(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        m_prompter.inform(QStringLiteral("「") + path + QStringLiteral("」が見つかりませんでした。"));
        return;
    }
    if (m_opener)
        m_opener->FileOpen(path);
}

} // namespace quillon
