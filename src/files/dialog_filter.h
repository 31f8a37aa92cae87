#pragma once

// The filter of the open and save dialogs. The internal form is one string of "label|patterns"
// pairs joined by "|"; the opening classes look extensions up in it. The dialogs get Qt filters
// built from it whose patterns match regardless of case, so "INDEX.HTM" shows under HTML.
#include "windows/file_type.h"

#include <QString>
#include <QStringList>

namespace quillon {

// The internal filter string from the extension settings and the registered languages.
QString SetDialogFilter(const FileTypeRules &rules);

// One Qt name filter per pair: "label (patterns)", each pattern turned case-insensitive
// ("*.htm" becomes "*.[hH][tT][mM]") and "*.*" turned into "*". Shown with the details hidden.
QStringList QtDialogFilters(const QString &internalFilter);

// A file pattern that matches the same names in any case.
QString CaseInsensitivePattern(const QString &pattern);

// The "*" + lower-cased extension + ";" key of a path ("*;" without an extension).
QString ExtensionKey(const QString &path);

// CanOpenFile: the extension of path occurs in the dialog filter or in the picture filter.
bool CanOpenFile(const QString &path, const QString &dialogFilter, const QString &pictureFilter);

} // namespace quillon
