#pragma once

// The recent files: "recent.dat" in the data folder, one path per line, the most recent first,
// and the items of the Open button's drop-down built from it.
#include "settings/ini_file.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct RecentMenuItem {
    QString caption;          // "&3 : path" with "&" in the path doubled
    QString path;
    bool separatorBefore = false;
};

// A new document's name ("Nontitle1 >> [ HTML ]"); a real file's absolute path may contain ">>" too.
bool IsNewDocumentName(const QString &path);
// The list after recording path: moved (or added) to the top. New-document names, and paths with a
// line break (which the one-path-a-line file cannot hold), change nothing.
QStringList RecordRecent(QStringList list, const QString &path);
// At most ten items; a separator stands after the fifth when the list holds ten or more.
QList<RecentMenuItem> RecentMenuItems(const QStringList &list);

class RecentFiles {
public:
    static constexpr const char *FileName = "recent.dat";

    explicit RecentFiles(QString dataFolder);

    QString filePath() const { return m_file; }
    QStringList load() const;
    IoResult store(const QStringList &list) const;

    struct Outcome {
        QStringList shown;   // the list the menu is built from
        IoResult written;
        bool stopped = false; // "?" on a missing or empty history: the menu stays empty
    };
    // recent: a path moves to the top; "?" only reads; "---" empties the history. The list is
    // trimmed to maxRecent entries after the menu's list was taken.
    Outcome recent(const QString &path, int maxRecent) const;

private:
    QString m_file;
};

} // namespace quillon
