#include "app/active_document.h"

#include "app/document_shell.h"
#include "windows/mdi_child.h"

namespace quillon {

ActiveDocumentFacts activeDocumentFacts(DocumentShell &documents)
{
    ActiveDocumentFacts facts;
    const TMDIChild *child = documents.windows().activeChild();
    if (!child || child->isPreviewShown() || child->mode == DocumentMode::Preview)
        return facts;
    facts.editor = child->activeEditor();
    facts.mode = child->mode;
    facts.isNew = child->isNew();
    facts.path = facts.isNew ? QString() : child->path();
    facts.encodingCode = child->Tag;
    return facts;
}

QString openDialogFilter(const DocumentShell &documents)
{
    return documents.dialogFilter();
}

} // namespace quillon
