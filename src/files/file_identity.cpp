#include "files/file_identity.h"

#include <QFile>

#include <sys/stat.h>

namespace quillon {

FileIdentity statIdentity(const QString &path)
{
    FileIdentity id;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return id;
    id.exists = true;
    id.size = qint64(st.st_size);
    id.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.inode = quint64(st.st_ino);
    id.device = quint64(st.st_dev);
    return id;
}

DiskChange compareIdentity(const FileIdentity &recorded, const FileIdentity &now)
{
    if (recorded == now)
        return DiskChange::None;
    if (recorded.exists && !now.exists)
        return DiskChange::Gone;
    return DiskChange::Changed;
}

} // namespace quillon
