#pragma once

// "restore.dat": the documents to reopen at the next start. Line 1 is the active document, the
// following lines every open document in tab order.
#include "settings/ini_file.h"

#include <QStringList>

namespace quillon {

struct RestoreList {
    QString active;
    QStringList documents;
};

inline constexpr const char *RestoreFileName = "restore.dat";

IoResult WriteRestoreList(const QString &file, const QString &active, const QStringList &documents);
// The documents to reopen (those whose files still exist) and the one to bring to the front.
// Fewer than two lines reopen nothing.
RestoreList ReadRestoreList(const QString &file);

} // namespace quillon
