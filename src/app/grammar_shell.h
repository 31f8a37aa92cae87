#pragma once

#include <QObject>

namespace quillon {

class DocumentShell;
class DocumentTypeMenu;
class GrammarService;
class TMainForm;

// The active document type in the running editor: the type menu, the grammar dialogs, start-up and
// close, the caption, the DOCTYPE of the active document and the skeleton of new HTML documents.
class GrammarShell : public QObject {
    Q_OBJECT
public:
    GrammarShell(TMainForm &form, DocumentShell &documents);

    GrammarService &grammar() { return *m_grammar; }

private:
    void buildMenu();
    void followActive();

    TMainForm &m_form;
    DocumentShell &m_documents;
    GrammarService *m_grammar = nullptr;
    DocumentTypeMenu *m_typeMenu = nullptr;
};

} // namespace quillon
