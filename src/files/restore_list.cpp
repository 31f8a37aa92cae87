#include "files/restore_list.h"

#include "settings/data_file.h"

#include <QFileInfo>

namespace quillon {

IoResult WriteRestoreList(const QString &file, const QString &active, const QStringList &documents)
{
    QList<QByteArray> lines;
    if (!documents.isEmpty()) {
        lines.append(active.toUtf8());
        for (const QString &path : documents)
            lines.append(path.toUtf8());
    }
    return writeDataLines(file, lines);
}

RestoreList ReadRestoreList(const QString &file)
{
    RestoreList out;
    const auto lines = readDataLines(file);
    if (!lines || lines->size() < 2)
        return out;
    for (int i = 1; i < lines->size(); ++i) {
        const QString path = QString::fromUtf8(lines->at(i));
        if (!path.isEmpty() && QFileInfo(path).isFile())
            out.documents.append(path);
    }
    const QString active = QString::fromUtf8(lines->first());
    if (QFileInfo(active).isFile())
        out.active = active;
    return out;
}

} // namespace quillon
