#pragma once

// What a file was when a document read or last saved it: enough to tell that another program
// rewrote, replaced (a new inode after an atomic rename), moved or deleted it since.
#include <QString>
#include <QtGlobal>

namespace quillon {

struct FileIdentity {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    quint64 inode = 0;
    quint64 device = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// stat() of the path (following a symbolic link to the file it names); exists is false when there
// is no regular file there.
FileIdentity statIdentity(const QString &path);

enum class DiskChange {
    None,    // as recorded
    Changed, // rewritten, replaced or created since
    Gone,    // deleted or moved away
};

DiskChange compareIdentity(const FileIdentity &recorded, const FileIdentity &now);

} // namespace quillon
