#pragma once

// Temporary preview files beside documents. One function names them all, and the program deletes
// only the files it has written itself, never a user's file that happens to have the same name.
#include <QSet>
#include <QString>

namespace quillon {

// programFolder + "_temp_new_.html" for a new document, else "____" + the document's extension
// (with its dot) in the document's folder.
QString PreviewFileName(const QString &documentPath, bool isNew, const QString &programFolder);

class PreviewFiles {
public:
    explicit PreviewFiles(QString programFolder) : m_programFolder(std::move(programFolder)) {}

    QString nameFor(const QString &documentPath, bool isNew) const
    {
        return PreviewFileName(documentPath, isNew, m_programFolder);
    }
    // The preview writer reports each file it creates.
    void noteCreated(const QString &path) { m_created.insert(path); }
    bool wasCreated(const QString &path) const { return m_created.contains(path); }
    // Deletes the document's preview file if this program created it; true when one was removed.
    bool removeFor(const QString &documentPath, bool isNew);
    // At exit: every file still recorded.
    void removeAll();

private:
    QString m_programFolder;
    QSet<QString> m_created;
};

} // namespace quillon
