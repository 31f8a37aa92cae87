#include "encoding/file_io.h"

#include "encoding/file_error_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

QString withReason(const QString &message, const QFileDevice &file)
{
    return withFileErrorReason(message, file);
}

// A failure of a system call: the system's text (strerror) leads to the Japanese reason.
QString withReason(const QString &message, const QString &systemText)
{
    return withFileErrorReason(message, QFileDevice::WriteError, systemText);
}

QString folderReason(const QString &message)
{
    return message + QStringLiteral("（") + fileErrorReason(QFileDevice::OpenError, EISDIR) + QStringLiteral("）");
}

QString &copyFolderSlot()
{
    static QString folder;
    return folder;
}

bool folderWritable(const QString &folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// The private folder for the safety copy of an in-place save: the one the program set, else the
// per-user runtime folder. Never a folder another user could read or replace.
QString copyFolder()
{
    QString folder = copyFolderSlot();
    if (folder.isEmpty()) {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        folder = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime + QStringLiteral("/quillon")
                                                                   : QStringLiteral("/tmp/quillon-%1").arg(::getuid());
    }
    folder = QDir::cleanPath(folder);
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0077) != 0 && ::chmod(name.constData(), 0700) != 0)
        return {};
    return folder + u'/';
}

bool writeAllAt(int fd, const char *data, qint64 size, qint64 offset = 0)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(qMin<qint64>(size, 1 << 30)), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAllFrom(int fd, QByteArray &out)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    out.resize(qsizetype(st.st_size));
    qint64 done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + done, size_t(out.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(qsizetype(done));
    return true;
}

// Writes bytes to a new private file and reads them back: only a copy known to be whole may stand
// in for the file while it is overwritten.
bool writeVerifiedCopy(const QString &copy, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(copy);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = writeAllAt(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (ok) {
        const int back = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        QByteArray read;
        ok = back >= 0 && readAllFrom(back, read) && read == bytes;
        if (back >= 0)
            ::close(back);
    }
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

void removeCopy(const QString &copy)
{
    ::unlink(QFile::encodeName(copy).constData());
    ::unlink(QFile::encodeName(copy + QStringLiteral(".path")).constData());
}

// For a file with other hard links or in a folder we may not write: the same inode is overwritten,
// so every name, the owner and the mode stay. The old bytes are first copied (and checked) into the
// private folder, the space for the new ones is reserved, and the file is cut to its new length
// only after all new bytes are in. On failure the old bytes are written back.
std::optional<FileError> saveInPlace(const QString &path, const QString &target, QByteArrayView bytes)
{
    const QByteArray targetName = QFile::encodeName(target);
    const int fd = ::open(targetName.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return FileError{withReason(path + QStringLiteral("を書き込み用に開けませんでした。"),
                                    QString::fromLocal8Bit(::strerror(errno)))};
    auto fail = [&](const QString &message, const QString &reason) {
        ::close(fd);
        return FileError{withReason(path + message, reason)};
    };
    QByteArray oldBytes;
    if (!readAllFrom(fd, oldBytes))
        return fail(QStringLiteral("を書き込み用に開けませんでした。"), QString::fromLocal8Bit(::strerror(errno)));
    const QString folder = copyFolder();
    const QString copy = folder + QStringLiteral("save-%1-%2.old").arg(::getpid()).arg(quintptr(&oldBytes), 0, 16);
    if (folder.isEmpty() || !writeVerifiedCopy(copy, oldBytes))
        return fail(QStringLiteral("の保存を完了できませんでした。"), QStringLiteral("元の内容を控えられません"));
    {
        // Names the file the copy belongs to, for a look after a crash.
        QFile note(copy + QStringLiteral(".path"));
        if (note.open(QIODevice::WriteOnly))
            note.write(targetName);
    }
    if (bytes.size() > oldBytes.size()) {
        const int r = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (r != 0 && r != EOPNOTSUPP && r != EINVAL) {
            ::ftruncate(fd, off_t(oldBytes.size()));
            removeCopy(copy);
            return fail(QStringLiteral("に書き込めませんでした。"), QString::fromLocal8Bit(::strerror(r)));
        }
    }
    if (!writeAllAt(fd, bytes.data(), bytes.size()) || ::ftruncate(fd, off_t(bytes.size())) != 0
        || ::fsync(fd) != 0) {
        const QString reason = QString::fromLocal8Bit(::strerror(errno));
        const bool restored = writeAllAt(fd, oldBytes.constData(), oldBytes.size())
                              && ::ftruncate(fd, off_t(oldBytes.size())) == 0 && ::fsync(fd) == 0;
        if (restored)
            removeCopy(copy);
        return fail(QStringLiteral("に書き込めませんでした。"),
                    restored ? reason : reason + QStringLiteral("、元の内容は") + copy + QStringLiteral("にあります"));
    }
    ::close(fd);
    removeCopy(copy);
    return std::nullopt;
}

LoadResult load(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    // Any attribute counts; a dangling link is not found.
    if (path.isEmpty() || !info.exists())
        return FileError{path + QStringLiteral("の情報の取得に失敗しました。")};
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return FileError{info.isDir() ? folderReason(path + QStringLiteral("を読み込めませんでした。"))
                                      : withReason(path + QStringLiteral("を読み込めませんでした。"), file)};
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (file.error() != QFileDevice::NoError)
        return FileError{withReason(path + QStringLiteral("を読み込めませんでした。"), file)};
    return bytes;
}

} // namespace

LoadResult LoadStringFromFile(const QString &path)
{
    return load(path, -1);
}

LoadResult LoadStringFromFileL(const QString &path, qint64 n)
{
    return load(path, qMax<qint64>(n, 0));
}

std::optional<FileError> SaveStringToFile(const QString &path, QByteArrayView bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return FileError{QStringLiteral("ディレクトリ") + folder + QStringLiteral("が作れません。")};
    // QSaveFile names a folder target in words of its own; say it as the other folder cases do.
    if (QFileInfo(path).isDir())
        return FileError{folderReason(path + QStringLiteral("を書き込み用に開けませんでした。"))};
    // What the file was: a link is followed, its target keeps its owner, mode and other names.
    struct stat old {};
    const bool existed = ::stat(QFile::encodeName(path).constData(), &old) == 0 && S_ISREG(old.st_mode);
    if (existed) {
        const QString target = QFileInfo(path).canonicalFilePath();
        // A rename would cut the other names off, and needs a writable folder.
        if (old.st_nlink > 1 || !folderWritable(QFileInfo(target).absolutePath()))
            return saveInPlace(path, target, bytes);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{withReason(path + QStringLiteral("を書き込み用に開けませんでした。"), file)};
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString message = withReason(path + QStringLiteral("に書き込めませんでした。"), file);
        file.cancelWriting();
        return FileError{message};
    }
    if (existed && file.handle() >= 0) {
        // Only root (or an owner in both groups) may hand the file back; otherwise it stays ours.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)::fchown(file.handle(), old.st_uid, old.st_gid);
        // Changing the owner clears set-id bits: put the mode back as it was.
        (void)::fchmod(file.handle(), old.st_mode & 07777);
    }
    if (!file.commit()) {
        // commit() flushes first: a buffered write can still fail here.
        const bool writeFailed = file.error() == QFileDevice::WriteError;
        return FileError{withReason(path + (writeFailed ? QStringLiteral("に書き込めませんでした。")
                                                        : QStringLiteral("の保存を完了できませんでした。")),
                                    file)};
    }
    return std::nullopt;
}

void SetSaveCopyFolder(const QString &folder)
{
    copyFolderSlot() = folder;
}

} // namespace quillon
