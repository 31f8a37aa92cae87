#pragma once

// The rows of the history dialog: the recent files that still exist, with a shortened name,
// size, type and date. Pure logic; the dialog only shows them.
#include "windows/file_type.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace quillon {

struct RecentHistoryRow {
    QString path;
    QString shownName;   // "[ﾃﾞｽｸﾄｯﾌﾟ]..." or "[ﾏｲﾄﾞｷｭﾒﾝﾄ]..." under those folders
    QString sizeText;    // bytes with thousands separators
    QString typeName;    // the display name of the file type
    QDateTime modified;
    int image = 0;       // the tab image
};

// The folders whose paths are shortened; empty ones shorten nothing.
struct HistoryFolders {
    QString desktop;
    QString documents;
    static HistoryFolders standard();
};

// A path under the desktop or documents folder (compared regardless of case) with the folder
// replaced by its bracketed name; other paths unchanged.
QString ShownHistoryPath(const QString &path, const HistoryFolders &folders);
QString ThousandsSeparated(qint64 value);
// One row per entry whose file exists, in history order.
QList<RecentHistoryRow> RecentHistoryRows(const QStringList &history, const FileTypeRules &rules,
                                          const HistoryFolders &folders);
// The history with the given entries removed; entries of files that have gone stay.
QStringList RemoveFromHistory(QStringList history, const QStringList &removed);

} // namespace quillon
