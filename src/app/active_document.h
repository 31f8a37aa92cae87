#pragma once

// What an insertion needs to know about the documents, kept apart from the document shell's
// headers so that the insertion code does not depend on them.
#include "editor/document_mode.h"

#include <QString>

namespace quillon {

class DocumentShell;
class Editor;

struct ActiveDocumentFacts {
    Editor *editor = nullptr;   // nullptr without a document in edit view
    DocumentMode mode = DocumentMode::Text;
    QString path;               // empty for a document never saved
    bool isNew = true;
    int encodingCode = 0;
};

// The active window's editor (the split one when it has the focus), unless its preview is shown.
ActiveDocumentFacts activeDocumentFacts(DocumentShell &documents);
// The open dialog's filter in the internal form.
QString openDialogFilter(const DocumentShell &documents);

} // namespace quillon
