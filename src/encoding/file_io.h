#pragma once

// Whole-file operations used for every data file. No conversion.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace quillon {

// A failed file operation: the Japanese message the user sees, ready for an error box.
struct FileError {
    QString message;
};

using LoadResult = std::variant<QByteArray, FileError>;

// All bytes of the file. A missing file: path + "の情報の取得に失敗しました。".
LoadResult LoadStringFromFile(const QString &path);
// The first n bytes (fewer when the file is shorter).
LoadResult LoadStringFromFileL(const QString &path, qint64 n);
// Creates missing folders, then writes the bytes atomically (QSaveFile: a temporary file renamed
// into place). An existing file keeps its mode, owner and group (where this process may give them),
// and a link its target. A file with other hard links, or one in a folder this process cannot write,
// is overwritten in place instead, with a checked copy of the old bytes in the private save-copy
// folder until the new bytes are on disk. Every failure is returned: the folder
// ("ディレクトリ" + folder + "が作れません。"), opening, writing and the final rename. On failure
// an existing file is left as it was. nullopt means the bytes are on disk.
std::optional<FileError> SaveStringToFile(const QString &path, QByteArrayView bytes);

// The private folder for those copies (the runtime folder); default: $XDG_RUNTIME_DIR/quillon,
// else /tmp/quillon-<uid>.
void SetSaveCopyFolder(const QString &folder);

} // namespace quillon
