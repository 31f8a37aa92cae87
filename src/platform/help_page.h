#pragma once

// The help page "help.html" beside the program. Every Help button and command opens it at the
// anchor of its topic.
#include <QString>

namespace quillon {

// The help page of a program folder.
QString helpFilePath(const QString &programFolder);

// Opens the page at the topic's anchor (its top for an empty topic) with the desktop's browser, or
// tells the user that the page is missing. True when the page was handed over.
bool OpenHelpIn(const QString &programFolder, const QString &topic);
// The same beside this program (AppPaths::current()).
bool OpenHelp(const QString &topic);

} // namespace quillon
