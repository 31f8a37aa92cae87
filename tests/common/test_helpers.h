#pragma once

// Small helpers that several test folders share.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace quillon::test {

// A file's bytes; an unreadable file reads as a text naming it, so two missing files never compare equal.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable ") + path.toUtf8() + '>';
}

// How long a test waits for a child process that should end by itself before calling it hung.
inline constexpr int HangGuardMs = 10000;

} // namespace quillon::test
