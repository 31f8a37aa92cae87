// Read-only documents: the control refuses edits silently, so the window says why.
#include "windows/document_windows.h"

#include "windows/file_tab_bar.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "platform/status_notes.h"

#include <Qsci/qsciscintilla.h>

namespace quillon {

namespace {
QString readOnlyEditNote()
{
    return QStringLiteral("読み取り専用のファイルです。編集できません");
}
} // namespace

void DocumentWindows::setReadOnly(DocId doc, bool readOnly)
{
    TMDIChild *c = child(doc);
    if (!c)
        return;
    // The split view shares the document, and with it the read-only state.
    c->Editor1()->setReadOnly(readOnly);
    tabs().setReadOnlyMark(doc, readOnly);
    if (c == activeChild() && !c->isPreviewShown())
        StatusView();
}

void DocumentWindows::wireReadOnlyNote(Editor *editor)
{
    // Typing, pasting, deleting: every refused edit of a read-only document.
    connect(editor->view(), &QsciScintillaBase::SCN_MODIFYATTEMPTRO, this, [this] {
        if (StatusNotes *notes = m_form.context().notes)
            notes->FTPNews(readOnlyEditNote());
    });
}

} // namespace quillon
