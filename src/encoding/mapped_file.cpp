#include "encoding/mapped_file.h"

#include <QFileInfo>

#include <sys/mman.h>
#include <unistd.h>

namespace quillon {

namespace {
constexpr qint64 MapThreshold = 4 * 1024 * 1024;
}

MappedFile::~MappedFile()
{
    if (m_map)
        m_file.unmap(m_map);
}

std::variant<std::unique_ptr<MappedFile>, FileError> MappedFile::open(const QString &path)
{
    std::unique_ptr<MappedFile> f(new MappedFile);
    const QFileInfo info(path);
    // Small files are simply read: mapping pays off only where giving pages back matters.
    if (info.isFile() && info.size() >= MapThreshold) {
        f->m_file.setFileName(path);
        if (f->m_file.open(QIODevice::ReadOnly)) {
            f->m_map = f->m_file.map(0, f->m_file.size(), QFileDevice::MapPrivateOption);
            if (f->m_map) {
                f->m_bytes = QByteArrayView(reinterpret_cast<const char *>(f->m_map), f->m_file.size());
                return f;
            }
        }
    }
    LoadResult loaded = LoadStringFromFile(path);
    if (auto *error = std::get_if<FileError>(&loaded))
        return *error;
    f->m_read = std::get<QByteArray>(std::move(loaded));
    f->m_bytes = f->m_read;
    return f;
}

void MappedFile::releaseUpTo(qsizetype offset)
{
    if (!m_map)
        return;
    const qsizetype page = sysconf(_SC_PAGESIZE);
    const qsizetype end = std::min(offset, m_bytes.size()) / page * page;
    if (end > 0)
        madvise(m_map, size_t(end), MADV_DONTNEED);
}

} // namespace quillon
