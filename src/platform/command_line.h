#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace quillon {

// The program's own command line: "quillon [file ...]". Arguments exclude the program name.
// More than this many arguments open nothing at all.
inline constexpr int MaxCommandLineFiles = 5;

// An argument is absolute when it starts with "/"; otherwise currentFolder is put in front.
// The result is cleaned lexically (QDir::cleanPath: "." and ".." and doubled slashes go) and
// symbolic links are kept as named, so tabs and the recent list show what the user typed.
QString absoluteArgument(const QString &arg, const QString &currentFolder);

// The files to open for these arguments, in order; empty when there are more than five.
QStringList commandLineFiles(const QStringList &args, const QString &currentFolder);

// A user's command template (external tools, lint and check command lines) split into an
// argument vector. Blanks separate arguments; '...' is literal; "..." is literal except that
// \" and \\ stand for " and \; outside quotes a backslash escapes the next character. Returns
// false with *error set on an unterminated quote or a trailing backslash.
bool splitCommandTemplate(const QString &text, QStringList *args, QString *error = nullptr);

// Replaces placeholders inside each argument in one pass: a substituted value is never scanned
// again and never splits into several arguments. At each position the longest matching
// placeholder wins, so "%FILE%" and "%F" may both be keys.
QStringList substitutePlaceholders(const QStringList &args, const QHash<QString, QString> &values);

// splitCommandTemplate followed by substitutePlaceholders. The first element is the program.
bool expandCommandTemplate(const QString &text, const QHash<QString, QString> &values,
                           QStringList *args, QString *error = nullptr);

} // namespace quillon
