#pragma once

// A file's bytes for decoding, mapped rather than read so that pages already decoded can be
// given back while the rest is still being read.
#include "encoding/file_io.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>

#include <memory>
#include <variant>

namespace quillon {

class MappedFile {
public:
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    QByteArrayView bytes() const { return m_bytes; }
    // The pages wholly before offset leave memory (they are read again from the file if touched).
    void releaseUpTo(qsizetype offset);

    // Errors are LoadStringFromFile's; a file that cannot be mapped is read instead.
    static std::variant<std::unique_ptr<MappedFile>, FileError> open(const QString &path);

private:
    MappedFile() = default;
    QFile m_file;
    uchar *m_map = nullptr;
    QByteArray m_read; // when not mapped
    QByteArrayView m_bytes;
};

} // namespace quillon
