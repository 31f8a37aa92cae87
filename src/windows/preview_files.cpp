#include "windows/preview_files.h"

#include <QFile>
#include <QFileInfo>

namespace quillon {

QString PreviewFileName(const QString &documentPath, bool isNew, const QString &programFolder)
{
    if (isNew)
        return programFolder + QStringLiteral("_temp_new_.html");
    const QFileInfo info(documentPath);
    const QString suffix = info.suffix();
    return info.path() + QStringLiteral("/____") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

bool PreviewFiles::removeFor(const QString &documentPath, bool isNew)
{
    const QString name = nameFor(documentPath, isNew);
    if (!m_created.contains(name))
        return false;
    m_created.remove(name);
    return QFile::remove(name);
}

void PreviewFiles::removeAll()
{
    for (const QString &name : std::as_const(m_created))
        QFile::remove(name);
    m_created.clear();
}

} // namespace quillon
