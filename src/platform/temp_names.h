#pragma once

#include <QString>

namespace quillon {

// Creates a new, empty file with mode 0600 and a unique name in folder (normally the private
// runtime folder) and returns its path, or an empty string on failure. The name is
// prefix + six random characters + suffix; creation is exclusive, so two callers never share one.
// The caller owns the file and removes it when done.
QString createTempFile(const QString &folder, const QString &prefix, const QString &suffix = {});

// The same in this process's private runtime folder, created first when missing.
QString createRuntimeTempFile(const QString &prefix, const QString &suffix = {});

} // namespace quillon
