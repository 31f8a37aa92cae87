#include "files/backup.h"

#include "encoding/file_error_text.h"
#include "settings/settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quillon {

BackupSettings BackupSettings::from(const Settings &s)
{
    BackupSettings b;
    b.enabled = s.chkbackup;
    b.beside = s.chkbackupsame;
    b.inFolder = s.chkbackupdir;
    b.folder = s.txtbackupdir;
    if (!b.folder.isEmpty() && !b.folder.endsWith(u'/'))
        b.folder += u'/';
    b.extension = s.txtbackupext.isEmpty() ? QStringLiteral("bak") : s.txtbackupext;
    b.prefix = s.txtbackupprefix;
    b.limited = s.chkbackuplimit;
    b.limitKiB = s.updbackuplimit;
    return b;
}

QString BackupName(const QString &path, const BackupSettings &s)
{
    const QFileInfo info(path);
    const QString tail = s.prefix + info.fileName() + u'.' + s.extension;
    if (!s.inFolder)
        return info.absolutePath() + u'/' + tail;
    const QString source = info.absolutePath();
    const QByteArray hash = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const QString folderName = QFileInfo(source).fileName();
    return s.folder + s.prefix + folderName + u'.' + QString::fromLatin1(hash) + u'_' + info.fileName() + u'.'
           + s.extension;
}

std::optional<FileError> MakeBackup(const QString &path, const BackupSettings &s)
{
    const QFileInfo info(path);
    if (!s.enabled || !info.isFile() || (!s.beside && !s.inFolder))
        return std::nullopt;
    if (s.limited && info.size() > qint64(s.limitKiB) * 1024)
        return std::nullopt;
    const QString target = BackupName(path, s);
    if (QFileInfo::exists(target))
        return std::nullopt;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return FileError{QStringLiteral("ディレクトリ") + QFileInfo(target).absolutePath() + QStringLiteral("が作れません。")};
    QFile source(path);
    if (!source.copy(target))
        return FileError{withFileErrorReason(QStringLiteral("バックアップ「") + target + QStringLiteral("」を作れませんでした。"),
                                             source)};
    return std::nullopt;
}

} // namespace quillon
