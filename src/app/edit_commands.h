#pragma once

// The plain editing commands on the active document's editor: undo and the clipboard, selection,
// cursor moves, line commands, trims and blank conversions, and the two commands that start a
// new document from the active one. Each rewrite is one undo step and keeps a rewritten
// selection selected.
#include <QObject>

#include <functional>

namespace quillon {

class DocumentShell;
class Editor;
class TMainForm;

class EditCommands : public QObject {
    Q_OBJECT
public:
    // What the completion pop-up plugs in once it exists.
    struct Hooks {
        // Hides the candidate window (after undo, redo and paste).
        std::function<void()> hideCandidates;
        // Whether the editor's last undo step was a completion insertion made after its "<", so
        // that one undo also takes back the typed "<".
        std::function<bool(Editor &)> lastStepWasCompletionAfterLt;
    };

    EditCommands(TMainForm &form, DocumentShell &documents);
    Hooks &hooks() { return m_hooks; }

    void actUndo();
    void actRedo();
    void actCut();
    void actCopy();
    void actPaste();
    void actDelete();
    void actSelectAll();
    void actStartCursor();
    void actEndCursor();
    void actLeftCursor();
    void actRightCursor();
    void actBackToCursor();
    void actChFocus();
    void actLineJump();
    void actLineSelect();
    void actLineSort();
    void actLineDelete();
    void actSelectText();
    void actNewwithcurrentheader();
    void actCopyCurrentPage();

    // The scrolling rule after a jump.
    static void scrollToCaret(Editor &editor);

private:
    void registerActions();
    Editor *editor() const;
    // Replaces the selection (the whole text without one) by rewrite(old) as one undo step.
    void rewrite(const std::function<QByteArray(QByteArrayView)> &change);
    void newDocumentFrom(const QByteArray &text);
    void hideCandidates();

    TMainForm &m_form;
    DocumentShell &m_documents;
    Hooks m_hooks;
};

} // namespace quillon
