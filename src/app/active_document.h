#pragma once

// What an insertion needs to know about the documents. Kept apart from the insertion headers:
// app/document_mode.h and assist/caret_context.h each declare DocumentMode, so no file may include
// both, and the document shell's headers bring in the first.
#include <QString>

namespace quillon {

class DocumentShell;
class Editor;

struct ActiveDocumentFacts {
    Editor *editor = nullptr;   // nullptr without a document in edit view
    int mode = 0;               // the document mode's number
    QString path;               // empty for a document never saved
    bool isNew = true;
    int encodingCode = 0;
};

// The active window's editor (the split one when it has the focus), unless its preview is shown.
ActiveDocumentFacts activeDocumentFacts(DocumentShell &documents);
// The open dialog's filter in the internal form.
QString openDialogFilter(const DocumentShell &documents);

} // namespace quillon
