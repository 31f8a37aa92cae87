#include "platform/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

QString withSlash(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

bool isWritableFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

bool copyTree(const QString &from, const QString &to)
{
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + QDir(from).relativeFilePath(source);
        ok = QDir().mkpath(QFileInfo(target).absolutePath()) && ok;
        if (!QFileInfo::exists(target))
            ok = QFile::copy(source, target) && ok;
    }
    return ok;
}

std::optional<AppPaths> &currentSlot()
{
    static std::optional<AppPaths> slot;
    return slot;
}

} // namespace

AppPaths AppPaths::resolve(const QString &programFolder, const QProcessEnvironment &env)
{
    AppPaths p;
    p.m_program = withSlash(QDir::cleanPath(programFolder));

    const QString beside = p.m_program + QStringLiteral("data/");
    const QString installed = QDir::cleanPath(p.m_program + QStringLiteral("../share/quillon"));
    p.m_shipped = QFileInfo(beside).isDir() ? beside : withSlash(installed);

    const QString override = env.value(QStringLiteral("QUILLON_DATA_DIR"));
    if (!override.isEmpty()) {
        p.m_rule = DataRule::EnvOverride;
        p.m_data = withSlash(QDir::cleanPath(QDir(override).absolutePath()));
    } else if (isWritableFolder(beside)) {
        p.m_rule = DataRule::BesideProgram;
        p.m_data = beside;
    } else {
        p.m_rule = DataRule::UserData;
        QString xdg = env.value(QStringLiteral("XDG_DATA_HOME"));
        if (xdg.isEmpty())
            xdg = env.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
        p.m_data = withSlash(QDir::cleanPath(xdg + QStringLiteral("/quillon/data")));
    }

    QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        runtime = QStringLiteral("/tmp/quillon-%1").arg(::getuid());
    else
        runtime += QStringLiteral("/quillon");
    p.m_runtime = withSlash(QDir::cleanPath(runtime));
    return p;
}

const AppPaths &AppPaths::current()
{
    auto &slot = currentSlot();
    if (!slot) {
        const QString program = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                             : QDir::currentPath();
        slot = resolve(program, QProcessEnvironment::systemEnvironment());
    }
    return *slot;
}

void AppPaths::setCurrent(const AppPaths &paths)
{
    currentSlot() = paths;
}

bool AppPaths::ensureDataFolder(QString *error) const
{
    if (QFileInfo(m_data).isDir())
        return true;
    const bool seeded = m_rule == DataRule::UserData && QFileInfo(m_shipped).isDir();
    const bool ok = seeded ? copyTree(m_shipped, m_data) : QDir().mkpath(m_data);
    if (!ok && error)
        *error = QStringLiteral("データフォルダを作成できません: %1").arg(m_data);
    return ok && QFileInfo(m_data).isDir();
}

bool AppPaths::ensureRuntimeFolder(QString *error) const
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(m_runtime));
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(m_runtime);
        return false;
    }
    struct stat st {};
    // Someone else's folder in /tmp must never be used: it could intercept our sockets and files.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        if (error)
            *error = QStringLiteral("%1 is not a private folder of this user").arg(m_runtime);
        return false;
    }
    if ((st.st_mode & 0077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        if (error)
            *error = QStringLiteral("Cannot make %1 private").arg(m_runtime);
        return false;
    }
    return true;
}

} // namespace quillon
