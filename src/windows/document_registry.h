#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillon {

// A document is addressed by handle, never by index: indexes move when tabs are reordered or closed.
using DocId = quint64;

struct SaveResult {
    bool ok = true;
    QString error;
    // The user declined (an encoding question); nothing was written and no error box is due.
    bool cancelled = false;
    explicit operator bool() const { return ok; }
};

// The open documents as the application shell sees them: the open-file list in tab order and the few
// operations start-up and exit need. The document-window layer implements it.
class DocumentRegistry {
public:
    virtual ~DocumentRegistry() = default;

    // Open documents in tab order.
    virtual QList<DocId> documents() const = 0;
    // The full path, or for a new document its "Nontitle..." name.
    virtual QString name(DocId doc) const = 0;
    virtual bool isNew(DocId doc) const = 0;
    virtual bool isModified(DocId doc) const = 0;
    virtual void setModified(DocId doc, bool modified) = 0;

    // MDIFocus: bring the document's window to the front.
    virtual void focus(DocId doc) = 0;
    // SaveCode under path; a new document takes path as its name on success.
    virtual SaveResult save(DocId doc, const QString &path) = 0;
    // Asks for a file name to save a new document under (the save dialog); nullopt when cancelled.
    virtual std::optional<QString> askSaveName(DocId doc) = 0;
    // Closes the window without further questions.
    virtual void close(DocId doc) = 0;
    // Deletes the document's preview file if the program made one.
    virtual void deletePreviewFile(DocId doc) = 0;
};

} // namespace quillon
