#include "platform/temp_names.h"

#include "platform/app_paths.h"

#include <QDir>
#include <QTemporaryFile>

namespace quillon {

QString createTempFile(const QString &folder, const QString &prefix, const QString &suffix)
{
    QTemporaryFile file(QDir::cleanPath(folder) + u'/' + prefix + QStringLiteral("XXXXXX") + suffix);
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString createRuntimeTempFile(const QString &prefix, const QString &suffix)
{
    const AppPaths &paths = AppPaths::current();
    if (!paths.ensureRuntimeFolder())
        return {};
    return createTempFile(paths.runtimeFolder(), prefix, suffix);
}

} // namespace quillon
