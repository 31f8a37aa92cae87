/*
 * Registers the main window's editing actions and carries them out on the active editor. These
 * cover undo and redo, the clipboard, caret moves, jumping to or selecting a line, sorting and
 * deleting lines, whole-text rewrites such as trimming and tab conversion, and new documents made
 * from the current one. Every slot fetches the active editor anew and returns when there is none.
 * The text rewrites, line sort and line delete also skip read-only documents and group each change
 * into one undo step. Cut, copy and paste go to a focused line edit of the main window before the
 * editor.
 */
#include "app/edit_commands.h"
#include "app/jump_scroll.h"

#include "app/document_shell.h"
#include "app/main_form.h"
#include "editor/editor.h"
#include "editor/line_sort.h"
#include "editor/page_head.h"
#include "editor/text_commands.h"
#include "platform/prompter.h"
#include "windows/file_tab_bar.h"
#include "windows/file_type.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QLineEdit>

namespace quillon {

namespace {

// The same value is passed for every action registered in this file.
constexpr int OnDocument = 1;

// The main window's line edit that has the focus (the quick-search box), if any.
QLineEdit *focusedLineEdit(const QWidget &window)
{
    // Only a line edit inside this main window counts, so a focused edit in another top-level
    // window does not take the clipboard commands.
    auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    return edit && edit->window() == &window ? edit : nullptr;
}

Prompter &prompterOf(const TMainForm &form)
{
    // Falls back to Prompter::current() when the form's context has no prompter.
    return form.context().prompter ? *form.context().prompter : Prompter::current();
}

} // namespace

EditCommands::EditCommands(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    registerActions();
}

void EditCommands::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    // Each action is connected to a member slot with this object as receiver; the object is
    // parented to the form.
    auto add = [&](const char *name, const char *caption, void (EditCommands::*slot)()) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), OnDocument);
        connect(action, &QAction::triggered, this, slot);
    };
    add("actUndo", "元に戻す(&U)", &EditCommands::actUndo);
    add("actRedo", "やり直し(&R)", &EditCommands::actRedo);
    add("actCut", "切り取り(&T)", &EditCommands::actCut);
    add("actCopy", "ｺﾋﾟｰ(&C)", &EditCommands::actCopy);
    add("actPaste", "貼り付け(&P)", &EditCommands::actPaste);
    add("actDelete", "削除(&D)", &EditCommands::actDelete);
    add("actSelectAll", "すべて選択(&L)", &EditCommands::actSelectAll);
    add("actStartCursor", "ﾄﾞｷｭﾒﾝﾄの先頭へ(&U)", &EditCommands::actStartCursor);
    add("actEndCursor", "ﾄﾞｷｭﾒﾝﾄの最後へ(&D)", &EditCommands::actEndCursor);
    add("actLeftCursor", "現在行の一番左端へ(&L)", &EditCommands::actLeftCursor);
    add("actRightCursor", "現在行の一番右端へ(&R)", &EditCommands::actRightCursor);
    add("actBackToCursor", "現在のｶｰｿﾙ位置へ戻る(&B)", &EditCommands::actBackToCursor);
    add("actChFocus", "ｴﾃﾞｨﾀへのﾌｫｰｶｽ移動(&U)", &EditCommands::actChFocus);
    add("actLineJump", "指定行へ移動する(&M)", &EditCommands::actLineJump);
    add("actLineSelect", "指定行を選択する(&L)", &EditCommands::actLineSelect);
    add("actLineSort", "行単位でｿｰﾄする(&S)", &EditCommands::actLineSort);
    add("actLineDelete", "行削除(&L)", &EditCommands::actLineDelete);
    add("actSelectText", "ﾃｷｽﾄ部分を選択(&T)", &EditCommands::actSelectText);
    add("actNewwithcurrentheader", "現在のﾍﾟｰｼﾞのﾍｯﾀﾞ情報で新規作成(&W)", &EditCommands::actNewwithcurrentheader);
    add("actCopyCurrentPage", "現在のﾌｧｲﾙの複製を作成(&W)", &EditCommands::actCopyCurrentPage);

    // All rewrite actions share one slot. The change gets the text and the editor's tab width, and
    // the width is read each time the action fires.
    auto addRewrite = [&](const char *name, const char *caption, std::function<QByteArray(QByteArrayView, int)> change) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), OnDocument);
        connect(action, &QAction::triggered, this, [this, change] {
            if (Editor *e = editor()) {
                const int tabWidth = e->view()->tabWidth();
                // The inner lambda captures tabWidth by reference; rewrite calls it before
                // returning, while tabWidth is still in scope.
                rewrite([&](QByteArrayView text) { return change(text, tabWidth); });
            }
        });
    };
    addRewrite("actTrimLeft", "左端の空白を取り除く(&X)", [](QByteArrayView t, int) { return trimLines(t, TrimSide::Left); });
    addRewrite("actTrimRight", "右端の空白を取り除く(&Y)", [](QByteArrayView t, int) { return trimLines(t, TrimSide::Right); });
    addRewrite("actTrimBoth", "両端の空白を取り除く(&Z)", [](QByteArrayView t, int) { return trimLines(t, TrimSide::Both); });
    addRewrite("actTabToSpace", "ﾀﾌﾞ文字 →　空白文字(&S)", [](QByteArrayView t, int w) { return tabsToSpaces(t, w); });
    addRewrite("actSpaceToTab", "空白文字 → ﾀﾌﾞ文字(&T)", [](QByteArrayView t, int w) { return spacesToTabs(t, w); });
    addRewrite("actDeleteCRLF", "改行を削除(&K)", [](QByteArrayView t, int) { return removeLineEnds(t); });
}

Editor *EditCommands::editor() const
{
    return m_documents.windows().AEd();
}

void EditCommands::hideCandidates()
{
    // The hook is optional; when it is unset, nothing happens.
    if (m_hooks.hideCandidates)
        m_hooks.hideCandidates();
}

// Applies change to the selection, or to the whole text when nothing is selected. Output equal to
// the input returns early, so no empty undo step is made. With a selection, the result replaces it
// and is selected again: trimming a 10-byte selection at 40 down to 7 bytes selects 40..47.
void EditCommands::rewrite(const std::function<QByteArray(QByteArrayView)> &change)
{
    Editor *e = editor();
    if (!e || e->isReadOnly())
        return;
    const bool selection = e->hasSelection();
    const qsizetype start = selection ? e->selectionStart() : 0;
    const QByteArray old = selection ? e->selectedText() : e->text();
    const QByteArray changed = change(old);
    if (changed == old)
        return;
    if (selection) {
        {
            UndoGroup group(*e);
            e->replaceRange(start, old.size(), changed);
        }
        e->setSelection(start, changed.size());
        return;
    }
    // The whole text: the caret goes to the start of its row, the view stays where it is.
    const int row = e->caretRow();
    {
        UndoGroup group(*e);
        e->replaceRange(0, old.size(), changed, 0);
    }
    // The old row can lie past the new end (removing line ends turns 5 rows into 1), so it is
    // clamped to the last row.
    e->placeCaret(e->rowStart(std::min(row, e->rowCount() - 1)));
}

void EditCommands::actUndo()
{
    Editor *e = editor();
    if (!e)
        return;
    // The hook is asked before undoing because it inspects the last step. When it answers true, a
    // second undo also removes the step before, if one is left.
    const bool twice = m_hooks.lastStepWasCompletionAfterLt && m_hooks.lastStepWasCompletionAfterLt(*e);
    e->undo();
    if (twice && e->canUndo())
        e->undo();
    hideCandidates();
}

void EditCommands::actRedo()
{
    if (Editor *e = editor()) {
        e->redo();
        hideCandidates();
    }
}

void EditCommands::actCut()
{
    if (QLineEdit *edit = focusedLineEdit(m_form))
        edit->cut();
    else if (Editor *e = editor())
        e->view()->cut();
}

void EditCommands::actCopy()
{
    if (QLineEdit *edit = focusedLineEdit(m_form))
        edit->copy();
    else if (Editor *e = editor())
        e->view()->copy();
}

void EditCommands::actPaste()
{
    if (QLineEdit *edit = focusedLineEdit(m_form)) {
        edit->paste();
    } else if (Editor *e = editor()) {
        // The control converts the pasted line ends to the document's CR LF.
        e->view()->paste();
        hideCandidates();
    }
}

void EditCommands::actDelete()
{
    if (Editor *e = editor(); e && e->hasSelection())
        e->replaceSelection({});
}

void EditCommands::actSelectAll()
{
    Editor *e = editor();
    if (!e)
        return;
    // A second Select All on a non-empty, fully selected text drops the selection at the caret. On
    // an empty text it always selects 0..0 again.
    if (e->selectionStart() == 0 && e->selectionLength() == e->length() && e->length() > 0)
        e->setSelection(e->caretPosition(), 0);
    else
        e->setSelection(0, e->length());
}

void EditCommands::actStartCursor()
{
    if (Editor *e = editor(); e && e->length() > 0)
        e->setCaretPosition(0);
}

void EditCommands::actEndCursor()
{
    if (Editor *e = editor())
        e->setCaretPosition(e->length());
}

void EditCommands::actLeftCursor()
{
    if (Editor *e = editor())
        e->setCaret(e->caretRow(), 0);
}

void EditCommands::actRightCursor()
{
    // Moves to the last column visible in the view on the caret row, which need not be the row's
    // end.
    if (Editor *e = editor())
        e->setCaret(e->caretRow(), e->topColumn() + e->visibleColumns() - 1);
}

void EditCommands::scrollToCaret(Editor &e)
{
    scrollAfterJump(e);
}

void EditCommands::actBackToCursor()
{
    if (Editor *e = editor()) {
        scrollToCaret(*e);
        e->setFocus();
    }
}

void EditCommands::actChFocus()
{
    Editor *e = editor();
    if (e && m_form.fileTabs().isVisible() && !e->view()->hasFocus())
        e->setFocus();
}

void EditCommands::actLineJump()
{
    if (!editor())
        return;
    const auto answer = prompterOf(m_form).askText(QStringLiteral("指定行へ移動"), QStringLiteral("何行目に移動しますか？"), {});
    // The editor is fetched again after the dialog, because the active document may have changed
    // or closed while it was open.
    Editor *e = editor();
    if (!answer || !e)
        return;
    e->setCaret(lineJumpRow(*answer, e->rowCount()), 0);
    scrollToCaret(*e);
}

void EditCommands::actLineSelect()
{
    if (!editor())
        return;
    Prompter &prompter = prompterOf(m_form);
    const auto answer = prompter.askText(QStringLiteral("指定行を選択"),
                                         QStringLiteral("何行目を選択したいかを整数で記入して下さい。"), {});
    Editor *e = editor();
    if (!answer || !e)
        return;
    bool ok = false;
    const int line = answer->trimmed().toInt(&ok);
    // Non-numbers and values below 1 end silently; only a number past the last line gets a
    // message.
    if (!ok || line < 1)
        return;
    if (line > e->rowCount()) {
        prompter.inform(QStringLiteral("行数は、") + QString::number(e->rowCount()) + QStringLiteral("行までです。"));
        return;
    }
    const qsizetype start = e->rowStart(line - 1);
    const qsizetype end = line < e->rowCount() ? e->rowStart(line) : e->length();
    e->setSelection(start, end - start);
    scrollToCaret(*e);
}

void EditCommands::actLineSort()
{
    Editor *e = editor();
    if (!e || e->isReadOnly())
        return;
    if (!e->hasSelection()) {
        prompterOf(m_form).inform(QStringLiteral("文字列が選択されていません。"));
        return;
    }
    const QByteArray text = e->text();
    // The selection is widened to whole lines, so a selection that starts mid-line sorts from the
    // start of that line.
    const ByteRange range = wholeLines(text, e->selectionStart(), e->selectionStart() + e->selectionLength());
    const QByteArrayView lines = QByteArrayView(text).sliced(range.start, range.length);
    if (lineCount(lines) < 2) {
        prompterOf(m_form).inform(QStringLiteral("行が複数行選択されていなければソートされません。"));
        return;
    }
    const QByteArray sorted = sortLines(lines);
    // If the sorted lines are equal to the old ones, no undo step is added, but the whole lines
    // still end up selected.
    if (sorted != lines) {
        UndoGroup group(*e);
        e->replaceRange(range.start, range.length, sorted);
    }
    e->setSelection(range.start, sorted.size());
}

void EditCommands::actLineDelete()
{
    Editor *e = editor();
    if (!e || e->isReadOnly())
        return;
    const int row = e->caretRow();
    const qsizetype start = e->rowStart(row);
    // The last row has no next row start, so it ends at the text end, and deleting it leaves the
    // previous line's line end in place.
    const qsizetype end = row + 1 < e->rowCount() ? e->rowStart(row + 1) : e->length();
    if (end > start) {
        UndoGroup group(*e);
        e->replaceRange(start, end - start, {});
    }
}

void EditCommands::actSelectText()
{
    Editor *e = editor();
    if (!e)
        return;
    // When no range is found, the selection stays as it was.
    if (const auto range = textBetweenTags(e->text(), e->caretPosition()))
        e->setSelection(range->start, range->length);
}

void EditCommands::newDocumentFrom(const QByteArray &text)
{
    DocumentWindows &windows = m_documents.windows();
    const TMDIChild *source = windows.activeChild();
    if (!source || !editor())
        return;
    // The source's encoding code, line-end code and raw flag are copied into locals before the new
    // page is created; source is not used after that call.
    const int encodingCode = source->Tag;
    const int lineEndCode = source->lineEndCode;
    const bool raw = source->raw;
    const DocId doc = m_documents.files().CreateNewPage(ChangeViewExt(source->fileType), text);
    // These values are applied, and the status refreshed, only when the new page's window is
    // found.
    if (TMDIChild *made = windows.child(doc)) {
        made->Tag = encodingCode;
        made->lineEndCode = lineEndCode;
        made->raw = raw;
        windows.refreshStatus(doc);
    }
}

void EditCommands::actNewwithcurrentheader()
{
    Editor *e = editor();
    if (!e)
        return;
    std::optional<QByteArray> head = pageHeadText(e->text());
    if (!head) {
        prompterOf(m_form).inform(QStringLiteral("body要素が見つからないか、閉じられていないため正確に取得できませんでした。空白で挿入します。"));
        // Without a usable head, a new page is still made, with empty text.
        head = QByteArray();
    }
    newDocumentFrom(*head);
}

void EditCommands::actCopyCurrentPage()
{
    if (Editor *e = editor())
        newDocumentFrom(e->text());
}

} // namespace quillon
