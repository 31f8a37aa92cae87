#include "files/recent_files.h"

#include "windows/file_type.h"
#include "settings/data_file.h"

#include <QFileInfo>

namespace quillon {

bool IsNewDocumentName(const QString &path)
{
    return path.contains(QStringLiteral(">>")) && !path.startsWith(u'/');
}

QStringList RecordRecent(QStringList list, const QString &path)
{
    if (IsNewDocumentName(path) || path.isEmpty() || path.contains(u'\n') || path.contains(u'\r'))
        return list;
    if (!list.isEmpty() && list.first() == path)
        return list;
    list.removeAll(path);
    list.prepend(path);
    return list;
}

QList<RecentMenuItem> RecentMenuItems(const QStringList &list)
{
    QList<RecentMenuItem> items;
    for (int i = 0; i < list.size() && i < 10; ++i) {
        RecentMenuItem item;
        item.path = list.at(i);
        item.caption = u'&' + QString::number(i) + QStringLiteral(" : ") + QString(item.path).replace(u'&', QStringLiteral("&&"));
        item.separatorBefore = i == 5 && list.size() >= 10;
        items.append(item);
    }
    return items;
}

RecentFiles::RecentFiles(QString dataFolder) : m_file(dataFolder + QString::fromLatin1(FileName)) {}

QStringList RecentFiles::load() const
{
    QStringList list;
    if (const auto lines = readDataLines(m_file))
        for (const QByteArray &line : *lines)
            if (!line.trimmed().isEmpty())
                list.append(QString::fromUtf8(line));
    return list;
}

IoResult RecentFiles::store(const QStringList &list) const
{
    QList<QByteArray> lines;
    for (const QString &path : list)
        if (!path.contains(u'\n') && !path.contains(u'\r'))
            lines.append(path.toUtf8());
    return writeDataLines(m_file, lines);
}

RecentFiles::Outcome RecentFiles::recent(const QString &path, int maxRecent) const
{
    Outcome out;
    const bool existed = QFileInfo::exists(m_file);
    if (!existed) {
        out.written = writeDataFile(m_file, QByteArray());
        if (path == QLatin1String("?")) {
            out.stopped = true;
            return out;
        }
    }
    if (IsNewDocumentName(path))
        return out;
    QStringList list = load();
    if (path == QLatin1String("---"))
        list.clear();
    else if (path != QLatin1String("?"))
        list = RecordRecent(list, path);
    else if (list.isEmpty()) {
        out.stopped = true;
        return out;
    }
    out.shown = list;
    while (list.size() > qMax(0, maxRecent))
        list.removeLast();
    if (path != QLatin1String("?"))
        out.written = store(list);
    return out;
}

} // namespace quillon
