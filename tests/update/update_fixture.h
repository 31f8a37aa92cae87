#pragma once

// Helpers of the updater tests: program files with markers, update folders and old installations made in a
// QTemporaryDir, and running a piece of work without root's privileges (a read-only folder means nothing
// to root).
#include "update/updater.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::testing {

// Some bytes that look like a program, with `marker` (NUL-terminated) in the middle.
inline QByteArray programBytes(const QByteArray &marker, char fill = 'x')
{
    QByteArray bytes("\x7f" "ELF");
    bytes += QByteArray(3000, fill);
    // The search text as a string constant (as in the updater's own bytes): no value, so not a marker.
    bytes += QByteArray("\0QUILLON-PRODUCTNAME=Quillon;QUILLON-FILEVERSION=\0", 50);
    bytes += QByteArray(500, '\0');
    bytes += marker;
    bytes += '\0';
    for (int i = 0; i < 4000; ++i)
        bytes += char(i * 7 % 256);
    return bytes;
}

inline QByteArray quillonMarker(const QByteArray &version)
{
    return "QUILLON-PRODUCTNAME=Quillon;QUILLON-FILEVERSION=" + version;
}

inline bool writeFile(const QString &path, const QByteArray &bytes,
                      QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                          | QFileDevice::ReadGroup | QFileDevice::ReadOther)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    return QFile::setPermissions(path, permissions);
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline constexpr QFileDevice::Permissions Executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther;

// The new files, as the build lays them out.
struct UpdateFolder {
    QString path;
    QByteArray program = programBytes(quillonMarker("7.8.0.0"), 'n');
    QByteArray help = "<html><body>new help</body></html>\n";
    QByteArray history = "new history\r\n";
    QByteArray sitemap = "li.dir { font-weight: bold; }\n";

    bool create() const
    {
        return writeFile(path + "/quillon", program, Executable) && writeFile(path + "/help.html", help)
            && writeFile(path + "/history.txt", history) && writeFile(path + "/data/sitemap.css", sitemap);
    }
};

// An older installation with its program "quillon_old".
struct OldInstallation {
    QString path;
    QByteArray version = "6.5.5";
    bool withSitemap = false;
    QByteArray program() const { return programBytes(quillonMarker(version), 'o'); }
    QByteArray help = "old help\n";
    QByteArray history = "old history\n";
    QByteArray sitemap = "/* the user's own */\n";
    QString programPath() const { return path + "/quillon_old"; }

    bool create() const
    {
        bool ok = writeFile(programPath(), program(), Executable) && writeFile(path + "/help.html", help)
            && writeFile(path + "/history.txt", history);
        if (withSitemap)
            ok = ok && writeFile(path + "/data/sitemap.css", sitemap);
        return ok;
    }
};

// Every file below `folder`, relative, sorted (hidden files too, to find left-over temporary files).
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Runs `work` as the user "nobody" in a child process when this process is root, so that file permissions
// apply; otherwise in this process. Returns false (with `why`) when privileges cannot be dropped.
inline bool runUnprivileged(const std::function<UpdateOutcome()> &work, UpdateOutcome *outcome, QString *why)
{
    if (::geteuid() != 0) {
        *outcome = work();
        return true;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        *why = QStringLiteral("pipe failed");
        return false;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        const UpdateOutcome result = work();
        const QByteArray wire = QByteArray::number(int(result.result)) + '\n' + result.message.toUtf8();
        qsizetype done = 0;
        while (done < wire.size()) {
            const ssize_t n = ::write(fds[1], wire.constData() + done, size_t(wire.size() - done));
            if (n <= 0)
                ::_exit(4);
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray wire;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        wire.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        *why = QStringLiteral("unprivileged child failed (status %1)").arg(status);
        return false;
    }
    const qsizetype newline = wire.indexOf('\n');
    outcome->result = UpdateResult(wire.left(newline).toInt());
    outcome->message = QString::fromUtf8(wire.mid(newline + 1));
    return true;
}

} // namespace quillon::testing
