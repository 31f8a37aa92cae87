#include "update/staged_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr qint64 ChunkSize = 1 << 20;

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

StagedCopy::~StagedCopy() { discard(); }

StagedCopy::StagedCopy(StagedCopy &&other) noexcept
    : m_target(std::move(other.m_target)), m_temporary(std::move(other.m_temporary)),
      m_error(std::move(other.m_error))
{
    other.m_temporary.clear();
}

StagedCopy &StagedCopy::operator=(StagedCopy &&other) noexcept
{
    if (this != &other) {
        discard();
        m_target = std::move(other.m_target);
        m_temporary = std::move(other.m_temporary);
        m_error = std::move(other.m_error);
        other.m_temporary.clear();
    }
    return *this;
}

bool StagedCopy::fail(const QString &error)
{
    m_error = error;
    discard();
    return false;
}

bool StagedCopy::stage(const QString &source, const QString &target, QFileDevice::Permissions permissions)
{
    discard();
    m_target = target;
    m_error.clear();

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    const qint64 sourceSize = in.size();

    // A hidden name beside the target, so the rename stays on one file system.
    const QFileInfo targetInfo(target);
    QTemporaryFile out(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                       + QStringLiteral(".update-XXXXXX"));
    out.setAutoRemove(false);
    if (!out.open())
        return fail(out.errorString());
    m_temporary = out.fileName();

    QByteArray chunk;
    qint64 copied = 0;
    for (;;) {
        chunk = in.read(ChunkSize);
        if (in.error() != QFileDevice::NoError)
            return fail(in.errorString());
        if (chunk.isEmpty())
            break;
        if (out.write(chunk) != chunk.size())
            return fail(out.errorString());
        copied += chunk.size();
    }
    if (!out.flush())
        return fail(out.errorString());
    if (::fsync(out.handle()) != 0)
        return fail(systemError(errno));
    out.close();
    if (out.error() != QFileDevice::NoError)
        return fail(out.errorString());
    if (copied != sourceSize || QFileInfo(m_temporary).size() != sourceSize)
        return fail(QStringLiteral("size mismatch: %1 of %2 bytes").arg(QFileInfo(m_temporary).size()).arg(sourceSize));
    // The replacement belongs to whoever owned the file it replaces (only root can give it away;
    // anyone else replaces only files that are already theirs). Before the mode: a change of owner
    // clears set-id bits.
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0
        && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        (void)::chown(QFile::encodeName(m_temporary).constData(), old.st_uid, old.st_gid);
    if (!QFile::setPermissions(m_temporary, permissions))
        return fail(QStringLiteral("cannot set permissions"));
    return true;
}

bool StagedCopy::commit()
{
    if (m_temporary.isEmpty())
        return fail(QStringLiteral("nothing staged"));
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return fail(systemError(errno));
    m_temporary.clear();
    return true;
}

void StagedCopy::discard()
{
    if (!m_temporary.isEmpty()) {
        QFile::remove(m_temporary);
        m_temporary.clear();
    }
}

int removeStaleStagedCopies(const QString &folder)
{
    // Our own naming only: "." + name + ".update-" + six characters, and only files this user owns.
    static const QRegularExpression ours(QStringLiteral(R"(^\..+\.update-[A-Za-z0-9]{6}$)"));
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &info : entries) {
        if (ours.match(info.fileName()).hasMatch() && info.ownerId() == ::geteuid() && QFile::remove(info.filePath()))
            ++removed;
    }
    return removed;
}

QFileDevice::Permissions permissionsForCopy(const QString &source, const QString &target, bool program)
{
    const QFileInfo targetInfo(target);
    QFileDevice::Permissions permissions =
        targetInfo.exists() ? targetInfo.permissions() : QFileInfo(source).permissions();
    if (program) {
        permissions |= QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (permissions & QFileDevice::ReadGroup)
            permissions |= QFileDevice::ExeGroup;
        if (permissions & QFileDevice::ReadOther)
            permissions |= QFileDevice::ExeOther;
    }
    return permissions;
}

} // namespace quillon
