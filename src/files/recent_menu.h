#pragma once

// The recent-files drop-down of the Open button and the recent hook every opening calls.
#include "files/recent_files.h"

#include <QMenu>
#include <QObject>
#include <QPointer>

#include <functional>


namespace quillon {

class DocumentOpener;
class DocumentWindows;
class Prompter;
struct Settings;

class RecentMenu : public QObject {
    Q_OBJECT
public:
    RecentMenu(const QString &dataFolder, const Settings &settings, Prompter &prompter, DocumentWindows &windows,
               QObject *parent = nullptr);
    ~RecentMenu() override;

    QMenu *menu() const { return m_menu; }
    RecentFiles &files() { return m_files; }
    void setOpener(DocumentOpener *opener) { m_opener = opener; }

    // recent: path moves to the top; "?" rebuilds the menu from the file; "---" empties it.
    void recent(const QString &path);
    // RecentFileOpen: opens an entry, or says it is gone.
    void RecentFileOpen(const QString &path);
    // chkLastFileDir: the open dialog starts at this file (the first entry that exists).
    QString lastFile() const { return m_lastFile; }

private:
    void rebuild(const QStringList &list);

    RecentFiles m_files;
    const Settings &m_settings;
    Prompter &m_prompter;
    DocumentWindows &m_windows;
    DocumentOpener *m_opener = nullptr;
    QPointer<QMenu> m_menu;
    QString m_lastFile;
};

} // namespace quillon
