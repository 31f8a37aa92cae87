#include "encoding/file_io.h"

#include "encoding/file_error_text.h"

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillon {

namespace {

std::function<void()> &beforeCommitHook()
{
    static std::function<void()> hook;
    return hook;
}

QString withReason(const QString &message, const QFileDevice &file)
{
    return withFileErrorReason(message, file);
}

QString folderReason(const QString &message)
{
    return message + QStringLiteral("（") + fileErrorReason(QFileDevice::OpenError, EISDIR) + QStringLiteral("）");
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileError{withReason(path + QStringLiteral("を書き込み用に開けませんでした。"), file)};
    if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
        const QString message = withReason(path + QStringLiteral("に書き込めませんでした。"), file);
        file.cancelWriting();
        return FileError{message};
    }
    if (beforeCommitHook())
        beforeCommitHook()();
    if (!file.commit()) {
        // commit() flushes first: a buffered write can still fail here.
        const bool writeFailed = file.error() == QFileDevice::WriteError;
        return FileError{withReason(path + (writeFailed ? QStringLiteral("に書き込めませんでした。")
                                                        : QStringLiteral("の保存を完了できませんでした。")),
                                    file)};
    }
    return std::nullopt;
}

namespace detail {
void setBeforeCommitHookForTesting(std::function<void()> hook)
{
    beforeCommitHook() = std::move(hook);
}
} // namespace detail

} // namespace quillon
