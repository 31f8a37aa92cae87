#pragma once

// Snapshots of unsaved texts in the "recovery" folder of the data folder, kept until the text is
// saved or closed cleanly, so that a crash, a kill or a logout loses no keystroke. One file per
// document: a short header naming the document, then its text exactly as the editor held it.
#include "platform/parse_error.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

namespace quillon {

struct RecoveryEntry {
    QString key;              // the snapshot's file name without ".snap"; unique per run and document
    QString path;             // the file's path, or a new document's "Nontitle..." name
    bool isNew = false;
    int encodingCode = 0;
    int lineEndCode = 0;
    bool raw = false;
    qint64 caret = 0;         // byte offset
    QByteArray text;          // UTF-8 with CR LF (raw documents: their bytes)
};

inline constexpr const char *RecoveryFolderName = "recovery";

QByteArray SerializeRecovery(const RecoveryEntry &entry);
std::variant<RecoveryEntry, ParseError> ParseRecovery(const QByteArray &bytes);

// The folder (mode 0700) and its snapshots (mode 0600). Safe to call from a worker thread: it
// touches only the file system.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

    QString folder() const { return m_folder; }
    // Writes atomically; false with the reason on failure.
    bool write(const RecoveryEntry &entry, QString *error = nullptr) const;
    void remove(const QString &key) const;
    // Every readable snapshot, oldest first; unreadable ones are left where they are.
    QList<RecoveryEntry> readAll() const;
    void removeAll() const;

private:
    bool ensureFolder() const;
    QString fileOf(const QString &key) const;

    QString m_folder;
};

} // namespace quillon
