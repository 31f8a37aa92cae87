#include "app/special_char_mode.h"

#include "app/document_shell.h"
#include "app/editor_watch.h"
#include "app/main_form.h"
#include "editor/editor.h"
#include "encoding/entities.h"
#include "windows/document_windows.h"

#include <Qsci/qsciscintilla.h>

#include <QKeyEvent>

#include <algorithm>

namespace quillon {

namespace {

constexpr int OnDocument = 1;

Editor *editorOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent())
        if (auto *editor = qobject_cast<Editor *>(o))
            return editor;
    return nullptr;
}

} // namespace

SpecialCharMode::SpecialCharMode(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    QAction *action = form.actions().add(QStringLiteral("actSpecialCharMode"), QStringLiteral("特殊文字入力ﾓｰﾄﾞ(&S)"), OnDocument);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, &SpecialCharMode::actSpecialCharMode);
    WatchEveryEditor(documents.windows(), this, [this](Editor *editor) { watch(editor); });
}

bool SpecialCharMode::isOn() const
{
    return m_documents.windows().inputMode() == InputMode::Special;
}

void SpecialCharMode::actSpecialCharMode(bool on)
{
    m_documents.windows().setInputMode(on ? InputMode::Special : InputMode::Half);
}

void SpecialCharMode::watch(Editor *editor)
{
    if (editor)
        editor->view()->installEventFilter(this);
}

bool SpecialCharMode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isOn())
        return QObject::eventFilter(watched, event);
    Editor *editor = editorOf(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    // A box selection keeps the control's own typing: one replacement would take the text between
    // the rows too.
    if (!editor || editor->isReadOnly() || editor->selectionIsBox()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_Backspace)
        return backspace(*editor) || QObject::eventFilter(watched, event);
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() < 0x80 && typeEntity(*editor, char(text.at(0).unicode())))
        return true;
    return QObject::eventFilter(watched, event);
}

bool SpecialCharMode::typeEntity(Editor &editor, char typed)
{
    const QByteArrayView entity = SpecialEntityOf(typed);
    if (entity.isEmpty())
        return false;
    const qsizetype start = editor.hasSelection() ? editor.selectionStart() : editor.caretPosition();
    const qsizetype length = editor.hasSelection() ? editor.selectionLength() : 0;
    UndoGroup group(editor);
    editor.replaceRange(start, length, entity, start + entity.size());
    return true;
}

bool SpecialCharMode::backspace(Editor &editor)
{
    if (editor.hasSelection())
        return false; // the control deletes the selection
    const qsizetype caret = editor.caretPosition();
    const qsizetype from = std::max<qsizetype>(0, caret - 6);
    const qsizetype length = SpecialEntityBefore(editor.textRange(from, caret - from));
    if (length == 0)
        return false;
    UndoGroup group(editor);
    editor.replaceRange(caret - length, length, {}, caret - length);
    return true;
}

} // namespace quillon
