/*
 * Runs the completion pop-up for the attached editors. The event filter sends each editor's keys
 * to keyPress and keyRelease. Those triggers ("<", a blank in a tag, a script sigil after a timer,
 * or actInsertTag by hand) build a CompletionRequest over the whole document and pass the
 * CandidateList to showList. showList records which editor owns the list and fills the window.
 * While the list is open, listKey filters, moves or accepts. insertSelected copies what it needs
 * from the list state, calls HideKh, then edits the document, so the list state is always reset
 * before any insertion.
 */
#include "completion_controller.h"

#include "completion_insertion.h"
#include "editor/editor.h"
#include "editor/token_classifier.h"
#include "platform/prompter.h"
#include "settings/settings.h"
#include "shortcut_insert.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QKeyEvent>

namespace quillon {

namespace {

// Wraps the editor's bytes without copying; the view is only read within the call that made it.
std::string_view viewOf(const QByteArrayView &bytes)
{
    return {bytes.data(), std::size_t(bytes.size())};
}

bool isScript(DocumentMode mode)
{
    return mode == DocumentMode::Perl || mode == DocumentMode::Php;
}

} // namespace

CompletionController::CompletionController(CompletionEnvironment env, QObject *parent)
    : QObject(parent), m_env(std::move(env)), m_window(new Tkh(qobject_cast<QWidget *>(parent)))
{
    // A zero-interval single shot runs the filter once control returns to the event loop. Several
    // keys that arrive together restart it and are filtered once.
    m_tmrKouho.setSingleShot(true);
    m_tmrKouho.setInterval(0);
    connect(&m_tmrKouho, &QTimer::timeout, this, [this] { m_window->applyFilter(m_filter); });
    // One single-shot timer per script language; each sigil restarts its timer, so only the pause
    // after the last sigil opens a list.
    for (QTimer *t : {&m_tmrIPerl, &m_tmrIPHP}) {
        t->setSingleShot(true);
        connect(t, &QTimer::timeout, this, [this, t] { scriptTimerFired(t); });
    }
    // A choice made in the window itself inserts like Enter: no end-tag cut, no type-through
    // blank.
    connect(m_window, &Tkh::chosen, this, [this] { insertSelected(false, false); });
    if (m_env.dtd)
        m_window->setListFont(m_env.dtd->text("txtFontName"), m_env.dtd->position("updFontSize"),
                              m_env.dtd->position("updListCount"));
}

CompletionController::~CompletionController()
{
    delete m_window;
}

void CompletionController::attach(Editor *editor)
{
    editor->view()->installEventFilter(this);
    editor->view()->viewport()->installEventFilter(this);
    // The list belongs to its document: losing the editor's focus (a switch, a close, another
    // window) hides it, so no key meant for the list reaches another document.
    connect(editor, &QObject::destroyed, this, [this, editor] {
        // m_editor is a QPointer and may already read null when destroyed arrives, so a null owner
        // also hides; HideKh on a hidden list only resets state.
        if (m_editor == editor || !m_editor)
            HideKh();
    });
}

bool CompletionController::visible() const
{
    return m_window->isVisible();
}

bool CompletionController::enabledFor(Editor *editor) const
{
    // An unset autoKey callback counts as assist on; CSS documents, by extension or mode, never
    // get automatic lists.
    if (m_env.autoKey && !m_env.autoKey())
        return false;
    const InsertionTarget target = m_env.targetOf(editor);
    if (target.path.endsWith(QLatin1String(".css"), Qt::CaseInsensitive) || target.mode == DocumentMode::Css)
        return false;
    return true;
}

// m_currentAttribute is left as it is; every other list field goes back to its default, and the
// note line is cleared.
void CompletionController::HideKh()
{
    m_window->HideKh();
    m_filter.clear();
    m_insertCaption = false;
    m_openedByLessThan = false;
    m_valueList = false;
    m_typeThrough = false;
    m_kind = CandidateKind::None;
    m_editor = nullptr;
    if (m_env.note)
        m_env.note(QString());
}

bool CompletionController::lastStepWasCompletionAfterLt(Editor &editor) const
{
    // A length check only: any later edit that changes the length ends the match, while an edit
    // that keeps the length would not.
    return m_afterLtEditor == &editor && editor.length() == m_afterLtLength;
}

// The request keeps a view of text and a pointer to facts, so both must outlive every use of it. A
// missing settings object reads as both case options off, and a missing clock uses the current
// time.
CompletionRequest CompletionController::request(Editor *editor, const CompletionFacts &facts, std::string_view text,
                                                std::size_t caret) const
{
    const InsertionTarget target = m_env.targetOf(editor);
    CompletionRequest r;
    r.text = text;
    r.caret = caret;
    r.mode = target.mode;
    r.grammar = m_env.grammar;
    r.facts = &facts;
    r.options.dtd = m_env.dtd;
    r.options.lowerCaseElements = m_env.settings && m_env.settings->chkELMLC;
    r.options.lowerCaseAttributes = m_env.settings && m_env.settings->chkAttrLC;
    r.options.charset = target.charset.toStdString();
    r.options.defaultDocument = m_env.defaultDocument ? m_env.defaultDocument() : std::string();
    r.options.now = m_env.clock ? m_env.clock() : QDateTime::currentDateTime();
    return r;
}

void CompletionController::showList(Editor *editor, const CandidateList &list, bool typeThrough)
{
    // Notes are passed on even when the list is empty, so "no candidates" style messages still
    // reach the user.
    for (const QString &n : list.notes)
        if (m_env.note)
            m_env.note(n);
    // An empty list leaves the previous state untouched and opens nothing.
    if (list.items.empty())
        return;
    m_editor = editor;
    m_filter.clear();
    m_typeThrough = typeThrough;
    m_insertCaption = list.insertCaption;
    m_valueList = list.kind == CandidateKind::Value;
    m_kind = list.kind;
    m_currentAttribute = list.currentAttribute;
    m_window->fill(list.items, list.sorted);
    QsciScintilla *view = editor->view();
    const long pos = long(editor->caretPosition());
    // Scintilla gives the caret's pixel position in viewport coordinates; it is mapped to the
    // screen, and the line height lets the window sit below the line.
    const int x = int(view->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(view->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    const int height = int(view->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL, 0L));
    m_window->KhShow(view->viewport()->mapToGlobal(QPoint(x, y)), height);
}

// Returns true only to swallow the "<" keystroke. The candidates are built with the caret still
// before the "<".
bool CompletionController::lessThanTyped(Editor *editor)
{
    const InsertionTarget target = m_env.targetOf(editor);
    if (!m_env.dtd || !m_env.dtd->checked("chkAutoELM") || (m_env.specialInput && m_env.specialInput()))
        return false;
    if (target.mode != DocumentMode::Html && !isScript(target.mode))
        return false;
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    const std::size_t caret = std::size_t(editor->caretPosition());
    if (target.mode == DocumentMode::Html) {
        // In HTML, a non-empty GetELM2 result means the caret is inside a tag, except within a
        // comment or CDATA opener, where elements are still offered.
        const std::string at = GetELM2(text, caret);
        if (!at.empty() && at != "!--" && at != "![CDATA[")
            return false;   // inside a tag
    }
    // New documents get an empty path, so no linked files are read for them.
    PlainScanFacts facts(text, target.mode, *m_env.grammar, target.isNew ? QString() : target.path);
    const CandidateList list = elementCandidates(request(editor, facts, text, caret));
    if (!list.question.isEmpty()) {
        Prompter &prompter = Prompter::current();
        // Cancel drops the "<" being typed; nothing already written is touched.
        if (prompter.ask(PromptKind::Warning, list.question, Answer::Cancel | Answer::Ignore) == Answer::Cancel)
            return true;
    }
    showList(editor, list, true);
    // Only a list that really opened marks the insertion as following a typed "<".
    if (visible())
        m_openedByLessThan = true;
    return false;   // the "<" is written as usual
}

bool CompletionController::ShowAttrVList(Editor *editor)
{
    if (m_env.autoKey && !m_env.autoKey()) {
        if (m_env.note)
            m_env.note(QString::fromUtf8(kAssistOffNote));
        return false;
    }
    const InsertionTarget target = m_env.targetOf(editor);
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    PlainScanFacts facts(text, target.mode, *m_env.grammar, target.isNew ? QString() : target.path);
    // The list opens in type-through mode; the return value tells callers whether any value was
    // found.
    const CandidateList list = valueCandidates(request(editor, facts, text, std::size_t(editor->caretPosition())));
    showList(editor, list, true);
    return !list.items.empty();
}

void CompletionController::actInsertTag(Editor *editor)
{
    if (!editor)
        return;
    if (m_env.autoKey && !m_env.autoKey()) {
        if (m_env.note)
            m_env.note(QString::fromUtf8(kAssistOffNote));
        return;
    }
    const InsertionTarget target = m_env.targetOf(editor);
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    const std::size_t caret = std::size_t(editor->caretPosition());
    PlainScanFacts facts(text, target.mode, *m_env.grammar, target.isNew ? QString() : target.path);
    const CompletionRequest r = request(editor, facts, text, caret);
    const std::string at = GetELM2(text, caret);
    // Checked in order: attribute names, then attribute values, then elements outside a tag or in
    // a comment or CDATA. Any other place opens nothing.
    if (IsAttrMode(text, caret, target.mode, true)) {
        showList(editor, attributeCandidates(r), false);
    } else if (IsAttrVMode(text, caret, target.mode, true)) {
        if (!ShowAttrVList(editor) && m_env.note)
            m_env.note(QStringLiteral("DTD内から属性値を検出できませんでした..."));
    } else if (at.empty() || at == "!--" || at == "![CDATA[") {
        const CandidateList list = elementCandidates(r);
        if (!list.question.isEmpty()
            && Prompter::current().ask(PromptKind::Warning, list.question, Answer::Cancel | Answer::Ignore) == Answer::Cancel)
            return;
        showList(editor, list, false);
    }
    // A list opened by hand never types through, including one opened by ShowAttrVList above,
    // which set it on.
    m_typeThrough = false;
}

void CompletionController::insertSelected(bool shift, bool bySpace)
{
    Editor *editor = m_editor;
    const Candidate *chosen = m_window->selected();
    if (!editor || !chosen) {
        HideKh();
        return;
    }
    // Copied because chosen points into the window, and HideKh below may drop its items.
    const Candidate candidate = *chosen;
    const InsertionTarget target = m_env.targetOf(editor);
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    const std::size_t caret = std::size_t(editor->caretPosition());
    InsertionInputs in;
    in.text = text;
    in.caret = caret;
    // The filter's byte count lets prepareInsertion account for typed bytes before the caret.
    // Type-through is switched off under a box selection.
    in.filterBytes = m_filter.size();
    in.typeThrough = m_typeThrough && !editor->boxSelection();
    in.insertCaption = m_insertCaption;
    in.openedByLessThan = m_openedByLessThan;
    // Shift on accept, or the ignore-close-tag action, asks for the end tag to be cut.
    in.endTagCut = shift || (m_env.ignoreCloseTag && m_env.ignoreCloseTag());
    const QByteArray step = indentStep(m_env.dtd ? m_env.dtd->indentWidth() : -1);
    in.indentElements = viewOf(m_env.indentElements);
    in.indentStep = viewOf(step);
    in.mode = target.mode;
    in.caretInDoubleQuotedString =
        isScript(target.mode) && classifyToken(text, caret, tokenLanguageOf(target.mode)) == TokenKind::DoubleQuotedValue;
    // Without settings, the Perl double-quote choice falls back to 2.
    in.rdoPerlDQinDQ = m_env.settings ? m_env.settings->rdoPerlDQinDQ : 2;
    PreparedInsertion prepared = prepareInsertion(candidate, in);
    // Saved before HideKh clears them; the follow-up steps below depend on them.
    const bool afterLt = m_openedByLessThan;
    const CandidateKind kind = m_kind;
    const bool valueList = m_valueList;
    HideKh();

    // Held until the method returns, so every edit below falls within its scope.
    UndoGroup group(*editor);
    if (prepared.removeBefore > 0)
        editor->replaceRange(qsizetype(caret - prepared.removeBefore), qsizetype(prepared.removeBefore), {});
    // Space on an element splits the start tag before its ">" and a "/" before it. Example:
    // "<p>|</p>" gives gt 2, cut 2 and rest "></p>" once the "|" is removed. "<p " plus the rest
    // is inserted, and the caret lands after "<p ". This path skips the boilerplate insertion and
    // the after-"<" record.
    if (bySpace && kind == CandidateKind::Element) {
        // The start tag with a blank before its ">", so attributes can follow; the rest after the caret.
        std::string t = prepared.text;
        std::size_t gt = t.find('>');
        if (gt != std::string::npos) {
            std::size_t cut = gt > 0 && t[gt - 1] == '/' ? gt - 1 : gt;
            while (cut > 0 && t[cut - 1] == ' ')
                --cut;
            std::string rest = t.substr(cut);
            t = t.substr(0, cut) + " ";
            std::erase(rest, '|');
            const qsizetype at = editor->caretPosition();
            editor->replaceRange(at, 0, QByteArray::fromStdString(t + rest), at + qsizetype(t.size()));
            return;
        }
    }
    // Literal texts go in as they stand; any other text goes through the boilerplate insertion.
    // With neither available, only the removal above happens.
    if (prepared.literal)
        editor->replaceSelection(QByteArray::fromStdString(prepared.text));
    else if (m_env.boilerplate)
        m_env.boilerplate->ShortCutInsert(target, QByteArray::fromStdString(prepared.text));
    // Recorded after the insertion so the stored length matches the text it left.
    if (afterLt) {
        m_afterLtEditor = editor;
        m_afterLtLength = editor->length();
    }
    if (!bySpace)
        return;
    const std::string_view after = viewOf(editor->rangeView(0, editor->length()));
    const std::size_t at = std::size_t(editor->caretPosition());
    // For a value accepted by Space, the caret moves past the closing quote, or past an escaped \"
    // then its quote, unless a quote is already just before it. A blank then follows, ready for
    // the next attribute.
    if (valueList) {
        if (!(at > 0 && after[at - 1] == '"')) {
            std::size_t skip = at;
            if (skip < after.size() && after[skip] == '\\' && skip + 1 < after.size() && after[skip + 1] == '"')
                ++skip;
            if (skip < after.size() && after[skip] == '"')
                editor->setCaretPosition(qsizetype(skip + 1));
        }
        editor->replaceRange(editor->caretPosition(), 0, " ");
    } else if (kind == CandidateKind::Attribute) {
        // An attribute template with an empty quoted value and the caret marker opens the value
        // list straight away.
        if (prepared.text.find("\"|\"") != std::string::npos)
            ShowAttrVList(editor);
    } else if (kind != CandidateKind::Element) {
        editor->replaceRange(editor->caretPosition(), 0, " ");
    }
}

// Runs after the pause following a sigil; the sigil is already in the document. No list opens if
// one is showing or the editor is gone.
void CompletionController::scriptTimerFired(QTimer *)
{
    Editor *editor = m_timerEditor;
    if (!editor || visible())
        return;
    const InsertionTarget target = m_env.targetOf(editor);
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    // An empty path here means no linked files are read for script names.
    PlainScanFacts facts(text, target.mode, *m_env.grammar, {});
    const CandidateList list = scriptNameCandidates(request(editor, facts, text, std::size_t(editor->caretPosition())),
                                                    m_sigil, m_env.regExps ? m_env.regExps() : QStringList());
    if (list.items.empty())
        return;
    // For "~" the blank goes in before the list opens.
    if (list.blankFirst)
        editor->replaceRange(editor->caretPosition(), 0, " ");
    showList(editor, list, true);
}

bool CompletionController::listKey(Editor *editor, QKeyEvent *key)
{
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Escape:
        HideKh();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        insertSelected(shift, false);
        return true;
    case Qt::Key_Up:
        m_window->moveSelection(-1);
        return true;
    case Qt::Key_Down:
        m_window->moveSelection(1);
        return true;
    case Qt::Key_Space:
        // Without type-through, Space is passed to the editor and does not touch the filter.
        if (!m_typeThrough)
            return false;
        insertSelected(false, true);
        return true;
    case Qt::Key_Backspace:
        // Backspace on an empty filter closes the list and lets the editor delete as usual.
        if (m_filter.empty()) {
            HideKh();
            return false;   // the editor deletes the byte before the caret
        }
        // Removes one whole UTF-8 character: continuation bytes (10xxxxxx) first, then the lead
        // byte. Example: "aé" is 61 C3 A9; A9 goes, then C3, leaving "a".
        while (!m_filter.empty() && (static_cast<unsigned char>(m_filter.back()) & 0xC0) == 0x80)
            m_filter.pop_back();
        if (!m_filter.empty())
            m_filter.pop_back();
        m_tmrKouho.start();
        // In type-through the editor also deletes the byte, since the typed text is in the
        // document too.
        return !m_typeThrough;
    default:
        break;
    }
    const QString typed = key->text();
    if (typed == QLatin1String(">")) {
        HideKh();
        return false;
    }
    if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Qt's key codes from Left to PageDown cover the arrows and the page keys; they close the
        // list, while other non-printing keys pass through and leave it open.
        if (key->key() >= Qt::Key_Left && key->key() <= Qt::Key_PageDown)
            HideKh();
        return false;
    }
    m_filter += typed.toStdString();
    if (m_env.note)
        m_env.note(QString::fromStdString(m_filter));
    m_tmrKouho.start();
    // The key goes to the editor as well when the list types through, unless a box selection is
    // active.
    return !(m_typeThrough && !editor->boxSelection());
}

bool CompletionController::keyPress(Editor *editor, QKeyEvent *key)
{
    if (visible() && m_editor == editor)
        return listKey(editor, key);
    // A list that belongs to another editor is closed before this editor's key is handled.
    if (visible())
        HideKh();
    if (!enabledFor(editor))
        return false;
    const QString typed = key->text();
    if (typed == QLatin1String("<"))
        return lessThanTyped(editor);
    const InsertionTarget target = m_env.targetOf(editor);
    if (typed.size() == 1 && isScript(target.mode) && m_env.settings) {
        const char c = char(typed.at(0).unicode());
        const Settings &s = *m_env.settings;
        const bool perl = target.mode == DocumentMode::Perl;
        // Perl has a setting for each sigil and "~"; PHP only offers "$".
        const bool on = perl ? (c == '$' && s.chkPerlScalar) || (c == '@' && s.chkPerlArray) || (c == '%' && s.chkPerlHash)
                                   || (c == '&' && s.chkPerlSub) || (c == '~' && s.chkUseRegExp)
                             : c == '$' && s.chkPHPScalar;
        if (on) {
            m_sigil = c;
            m_timerEditor = editor;
            QTimer &timer = perl ? m_tmrIPerl : m_tmrIPHP;
            // Perl waits for its configured delay, with negative values taken as zero; PHP always
            // waits 500 ms.
            timer.start(perl ? std::max(s.updPerlWait, 0) : 500);
        }
    }
    // The sigil itself is always typed.
    return false;
}

void CompletionController::keyRelease(Editor *editor, QKeyEvent *key)
{
    // Handled on release, so the blank is already in the document when IsAttrMode looks at the
    // caret.
    if (key->key() != Qt::Key_Space || key->isAutoRepeat() || visible() || !enabledFor(editor))
        return;
    if (m_env.specialInput && m_env.specialInput())
        return;
    const InsertionTarget target = m_env.targetOf(editor);
    const std::string_view text = viewOf(editor->rangeView(0, editor->length()));
    const std::size_t caret = std::size_t(editor->caretPosition());
    if (!IsAttrMode(text, caret, target.mode, m_env.dtd && m_env.dtd->checked("chkAutoAttr")))
        return;
    PlainScanFacts facts(text, target.mode, *m_env.grammar, target.isNew ? QString() : target.path);
    showList(editor, attributeCandidates(request(editor, facts, text, caret)), true);
}

bool CompletionController::eventFilter(QObject *watched, QEvent *event)
{
    // Events may come from the view or its viewport; the editor is found through the view's
    // parent, or else by walking up the object tree.
    auto *view = qobject_cast<QsciScintilla *>(watched);
    if (!view && watched->parent())
        view = qobject_cast<QsciScintilla *>(watched->parent());
    Editor *editor = view ? qobject_cast<Editor *>(view->parentWidget()) : nullptr;
    if (!editor) {
        for (QObject *p = watched; p && !editor; p = p->parent())
            editor = qobject_cast<Editor *>(p);
    }
    if (!editor)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys are read only from the view itself; the viewport filter serves the mouse and wheel
        // events.
        if (watched == editor->view())
            return keyPress(editor, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::KeyRelease:
        if (watched == editor->view())
            keyRelease(editor, static_cast<QKeyEvent *>(event));
        break;
    case QEvent::FocusOut:
        if (m_editor == editor && visible()) {
            // A window manager that activates the list anyway: the editor's window takes it back.
            if (QApplication::activeWindow() == m_window) {
                editor->window()->activateWindow();
                break;
            }
            HideKh();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::Resize:
    case QEvent::Hide:
        // Clicks, scrolling, resizing and hiding move the text under a list placed at the caret,
        // so it closes.
        if (m_editor == editor && visible())
            HideKh();
        break;
    default:
        break;
    }
    return false;
}

} // namespace quillon
