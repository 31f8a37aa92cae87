#include "app/mouse_jumps.h"

#include "app/document_shell.h"
#include "app/editor_watch.h"
#include "app/jump_scroll.h"
#include "app/main_form.h"
#include "assist/caret_context.h"
#include "assist/declaration_scan.h"
#include "assist/link_target.h"
#include "editor/editor.h"
#include "editor/token_classifier.h"
#include "editor/word_at.h"
#include "files/multimedia_file_type.h"
#include "platform/prompter.h"
#include "settings/settings.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace quillon {

namespace {

std::string_view viewOf(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

TMDIChild *windowOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent())
        if (auto *child = qobject_cast<TMDIChild *>(o))
            return child;
    return nullptr;
}

Editor *editorOf(QObject *object)
{
    for (QObject *o = object; o; o = o->parent())
        if (auto *editor = qobject_cast<Editor *>(o))
            return editor;
    return nullptr;
}

bool equalsNoCase(std::string_view a, const char *b)
{
    return QString::fromUtf8(a.data(), qsizetype(a.size())).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

MouseJumps::MouseJumps(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    m_hooks.styleRules = &m_noStyleRules;
    WatchEveryEditor(documents.windows(), this, [this](Editor *editor) { watch(editor); });
}

void MouseJumps::watch(Editor *editor)
{
    if (editor)
        editor->view()->viewport()->installEventFilter(this);
}

bool MouseJumps::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return QObject::eventFilter(watched, event);
    Editor *editor = editorOf(watched);
    TMDIChild *child = windowOf(watched);
    if (!editor || !child || child->isPreviewShown())
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        const QPoint at = mouse->position().toPoint();
        const long position = editor->view()->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, at.x(), at.y());
        editor->setCaretPosition(position);
        return doubleClick(*child, *editor, position);
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
        if (settingsOf(m_form).chkDragCopy && !editor->isReadOnly())
            editor->view()->paste();
        return false;
    }
    if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
        && mouse->modifiers().testFlag(Qt::ControlModifier)) {
        const QPoint at = mouse->position().toPoint();
        const qsizetype position = editor->view()->SendScintilla(QsciScintilla::SCI_POSITIONFROMPOINT, at.x(), at.y());
        // After the control has ended its own click, which would otherwise stretch the selection
        // made by the jump up to the mouse.
        QTimer::singleShot(0, this, [this, position, e = QPointer<Editor>(editor), c = QPointer<TMDIChild>(child)] {
            if (e && c)
                ctrlClick(*c, *e, position);
        });
    }
    return false;
}

bool MouseJumps::doubleClick(TMDIChild &child, Editor &editor, qsizetype position)
{
    const QByteArray text = editor.text();
    const std::string_view t = viewOf(text);
    const TokenSpan token = tokenAt(t, std::size_t(position), tokenLanguageOf(child.mode));
    const Settings &settings = settingsOf(m_form);
    const std::string_view tokenText = t.substr(token.start, token.end - token.start);
    const bool address = token.kind == TokenKind::Address && settings.btnURLCheck;
    const bool mail = token.kind == TokenKind::MailAddress && settings.btnMailCheck;
    if (address || mail) {
        if (const auto url = openableAddress(tokenText, mail)) {
            const QString shown = QString::fromUtf8(tokenText.data(), qsizetype(tokenText.size()));
            const bool mailto = url->scheme() == u"mailto";
            const QString question = shown + QStringLiteral("\r\n")
                                     + (mailto ? QStringLiteral("メールを送信しますか？") : QStringLiteral("へジャンプしますか？"));
            if (Prompter::current().ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No) == Answer::Yes)
                QDesktopServices::openUrl(*url);
            return true;
        }
    }
    const WordRange word = wordAt(t, std::size_t(position));
    if (word.end > word.start)
        editor.setSelection(qsizetype(word.start), qsizetype(word.end - word.start));
    return true;
}

bool MouseJumps::ctrlClick(TMDIChild &child, Editor &editor, qsizetype caret)
{
    const QByteArray text = editor.text();
    const std::string_view t = viewOf(text);
    if (child.mode == DocumentMode::Perl || child.mode == DocumentMode::Php) {
        const ScriptDialect dialect = child.mode == DocumentMode::Perl ? ScriptDialect::Perl : ScriptDialect::Php;
        const auto name = calledNameAt(t, std::size_t(caret), dialect);
        if (!name)
            return false;
        const auto at = findDeclaration(t, *name, dialect);
        if (!at)
            return false;
        editor.setCaretPosition(qsizetype(*at));
        scrollAfterJump(editor);
        return true;
    }
    if (child.mode != DocumentMode::Html)
        return false;
    return followLink(child, editor, text, caret);
}

bool MouseJumps::followLink(TMDIChild &child, Editor &editor, const QByteArray &text, qsizetype caret)
{
    const std::string_view t = viewOf(text);
    const TokenSpan token = tokenAt(t, std::size_t(caret), TokenLanguage::Html);
    if (token.kind != TokenKind::DoubleQuotedValue && token.kind != TokenKind::SingleQuotedValue
        && token.kind != TokenKind::BareValue)
        return false;
    const std::string_view value = t.substr(token.start, token.end - token.start);
    HrefParts parts = splitHref(value);
    if (parts.fragment.empty())
        parts.hasFragment = false; // "page.html#" names the page, "#" nothing
    if (parts.path.empty())
        return parts.hasFragment && selectAnchor(editor, parts.fragment);

    const QString folder = child.isNew() ? QString() : QFileInfo(child.path()).absolutePath();
    const QString root = m_hooks.siteRoot ? m_hooks.siteRoot(child) : folder;
    const QString file = hrefFilePath(parts.path, folder, root);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        if (!openDocument(file, true))
            return false;
        if (!parts.hasFragment)
            return true;
        Editor *opened = m_documents.windows().AEd();
        return opened && selectAnchor(*opened, parts.fragment);
    }
    if (equalsNoCase(token.attribute, "class") || equalsNoCase(token.attribute, "id"))
        return jumpToStyleRule(child, text, token.start, token.attribute, unquoted(value));
    return false;
}

bool MouseJumps::selectAnchor(Editor &editor, std::string_view fragment)
{
    const QByteArray text = editor.text();
    const auto range = findAnchor(viewOf(text), fragment);
    if (!range)
        return false;
    editor.setSelection(qsizetype(range->start), qsizetype(range->length));
    scrollAfterJump(editor);
    return true;
}

bool MouseJumps::openDocument(const QString &path, bool reportKind)
{
    const int kind = GetMMFileType(path, m_documents.dialogFilter(), settingsOf(m_form).txtArrowImageExt);
    if (kind != OpenClassText) {
        if (reportKind)
            Prompter::current().inform(QStringLiteral("この形式のファイルは処理できません。"));
        return false;
    }
    DocumentWindows &windows = m_documents.windows();
    m_documents.opener().FileOpen(path);
    const DocId doc = windows.find(path);
    return doc != 0 && windows.activeDocument() == doc && windows.AEd();
}

bool MouseJumps::jumpToStyleRule(TMDIChild &child, const QByteArray &text, std::size_t tokenStart,
                                 std::string_view attribute, std::string_view value)
{
    if (!m_hooks.styleRules)
        return false;
    const std::string_view t = viewOf(text);
    StyleRuleQuery query;
    query.documentPath = child.isNew() ? QString() : child.path();
    query.documentText = text;
    query.isClass = equalsNoCase(attribute, "class");
    query.name = QByteArray(value.data(), qsizetype(value.size()));
    // The element: the name after the "<" that opens the tag holding the value.
    const std::size_t open = t.rfind('<', tokenStart);
    if (open != std::string_view::npos) {
        std::size_t end = open + 1;
        while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\r' && t[end] != '\n' && t[end] != '>')
            ++end;
        query.element = QByteArray(t.data() + open + 1, qsizetype(end - open - 1));
    }
    const auto hit = m_hooks.styleRules->locate(query);
    if (!hit)
        return false;
    if (!hit->file.isEmpty() && hit->file != child.path() && !openDocument(hit->file, false))
        return false;
    Editor *target = m_documents.windows().AEd();
    if (!target)
        return false;
    target->setCaretPosition(hit->position);
    scrollAfterJump(*target);
    return true;
}

} // namespace quillon
