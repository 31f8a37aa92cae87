#include "path_services.h"

#include <QDir>
#include <QFileInfo>

namespace quillon::PathServices {

QString relativeLink(const QString &documentPath, const QString &target, bool dotSlash)
{
    QString link = QFileInfo(documentPath).absoluteDir().relativeFilePath(target);
    if (dotSlash && !link.startsWith(QLatin1String("../")) && !link.startsWith(QLatin1Char('/')))
        link.prepend(QLatin1String("./"));
    return link;
}

QString resolve(const QString &folder, const QString &path)
{
    if (path.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(path);
    return QDir::cleanPath(QDir(folder).filePath(path));
}

bool samePath(const QString &a, const QString &b)
{
    QString ca = QFileInfo(a).canonicalFilePath();
    QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace quillon::PathServices
