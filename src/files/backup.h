#pragma once

// Copies of a file taken before it is overwritten.
#include "encoding/file_io.h"

#include <QString>

#include <optional>

namespace quillon {

struct Settings;

struct BackupSettings {
    bool enabled = false;      // chkbackup
    bool beside = true;        // chkbackupsame
    bool inFolder = false;     // chkbackupdir; wins over beside
    QString folder;            // txtbackupdir, ending with "/"
    QString extension = QStringLiteral("bak");
    QString prefix = QStringLiteral("_");
    bool limited = true;       // chkbackuplimit
    int limitKiB = 256;        // updbackuplimit

    static BackupSettings from(const Settings &settings);
};

// The backup of path. Beside the file: prefix + name + "." + extension. In the shared folder the
// name also carries the source folder's name and a short hash of its path, so that files of the
// same name from different folders keep separate backups.
QString BackupName(const QString &path, const BackupSettings &settings);

// Takes the backup when it is due: the file exists, is within the size limit and has no backup
// yet (the first backup is kept). nullopt when nothing went wrong.
std::optional<FileError> MakeBackup(const QString &path, const BackupSettings &settings);

} // namespace quillon
