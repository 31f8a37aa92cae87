#pragma once

// Small helpers that several test folders share.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace quillon::test {

// A file's bytes; an unreadable file reads as a text naming it, so two missing files never compare equal.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable ") + path.toUtf8() + '>';
}

// How long a test waits for a child process that should end by itself before calling it hung.
inline constexpr int HangGuardMs = 10000;

// Runs work as user 65534 (nobody) in a forked child, for permission cases that root would pass,
// and returns what it produced. A child that cannot drop its rights says so in the result.
inline QByteArray runAsNobody(const std::function<QByteArray()> &work)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return "<no pipe>";
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(8);
        QByteArray out = "<could not drop privileges>";
        if (::setgid(65534) == 0 && ::setuid(65534) == 0)
            out = work();
        (void)!::write(fds[1], out.constData(), size_t(out.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buffer[1024];
    for (ssize_t n; child > 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, n);
    ::close(fds[0]);
    if (child < 0)
        return "<no child>";
    ::waitpid(child, nullptr, 0);
    return got;
}

} // namespace quillon::test
