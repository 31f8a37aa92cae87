#include "files/recent_history.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {

HistoryFolders HistoryFolders::standard()
{
    return {QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

namespace {

// The rest of path below folder (starting after its "/"), or a null string.
QString below(const QString &path, QString folder)
{
    if (folder.isEmpty())
        return {};
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!path.startsWith(folder, Qt::CaseInsensitive))
        return {};
    return path.mid(folder.size());
}

} // namespace

QString ShownHistoryPath(const QString &path, const HistoryFolders &folders)
{
    if (const QString rest = below(path, folders.desktop); !rest.isNull())
        return QStringLiteral("[ﾃﾞｽｸﾄｯﾌﾟ]") + rest;
    if (const QString rest = below(path, folders.documents); !rest.isNull())
        return QStringLiteral("[ﾏｲﾄﾞｷｭﾒﾝﾄ]") + rest;
    return path;
}

QString ThousandsSeparated(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return value < 0 ? u'-' + digits : digits;
}

QList<RecentHistoryRow> RecentHistoryRows(const QStringList &history, const FileTypeRules &rules,
                                          const HistoryFolders &folders)
{
    QList<RecentHistoryRow> rows;
    for (const QString &path : history) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        const QString type = extype(path, false, rules);
        rows.append({path, ShownHistoryPath(path, folders), ThousandsSeparated(info.size()), ChangeViewExt(type),
                     info.lastModified(), GetIconIndex(type, rules)});
    }
    return rows;
}

QStringList RemoveFromHistory(QStringList history, const QStringList &removed)
{
    history.removeIf([&removed](const QString &entry) { return removed.contains(entry); });
    return history;
}

} // namespace quillon
