#pragma once

// The command line a user runs in a console for the active document: the answer kept for next
// time and the terminal's argument vector. The command is never handed to a shell as text: it is
// split into arguments first, and the shell only runs "$@".
#include <QString>
#include <QStringList>

namespace quillon {

// At most maxBytes bytes of UTF-8, cut before a character, never inside one.
QString keptCommandAnswer(const QString &answer, int maxBytes = 255);

// x-terminal-emulator's arguments: "-e", then sh running the command's arguments and afterwards
// the user's shell, so the console stays open.
QStringList consoleArguments(const QStringList &command);

} // namespace quillon
