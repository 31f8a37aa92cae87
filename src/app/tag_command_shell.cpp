#include "app/tag_command_shell.h"

#include "app/edit_commands.h"
#include "app/grammar_shell.h"
#include "app/insertion_shell.h"
#include "app/main_form.h"
#include "assist/caret_context.h"
#include "assist/comment_jump_dialog.h"
#include "assist/element_actions.h"
#include "assist/grammar_service.h"
#include "assist/indentation.h"
#include "assist/insertion.h"
#include "assist/insertion_checks.h"
#include "assist/insertion_prompts.h"
#include "assist/shortcut_insert.h"
#include "assist/tag_case.h"
#include "assist/tag_commands.h"
#include "assist/tag_ranges.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace quillon {

namespace {

struct Caption {
    const char *name;
    const char *caption;
};

constexpr Caption kElementCaptions[] = {
    {"actADDRESS", "連絡先(&A)"},
    {"actB", "ﾎﾞｰﾙﾄﾞ(&B)"},
    {"actI", "ｲﾀﾘｯｸ(&I)"},
    {"actU", "ｱﾝﾀﾞｰﾗｲﾝ(&U)"},
    {"actS", "取り消し線(&-)"},
    {"actBR", "改行(&B)"},
    {"actTT", "等幅(&T)"},
    {"actSUP", "上付き文字(&U)"},
    {"actSUB", "下付き文字(&D)"},
    {"actEM", "強調(&E)"},
    {"actSTRONG", "より強い強調(&G)"},
    {"actINS", "追加部分(&I)"},
    {"actDEL", "削除部分(&D)"},
    {"actBIG", "大き目の文字(&B)"},
    {"actSMALL", "小さめの文字(&S)"},
    {"actPRE", "入力された通りに表示(&P)"},
    {"actQ", "短文引用(&Q)"},
    {"actBLOCKQUOTE", "長文引用(&L)"},
    {"actdiv_align_left", "左寄せ(&L)"},
    {"actdiv_align_center", "中央寄せ(&E)"},
    {"actdiv_align_right", "右寄せ(&R)"},
    {"actP", "段落(&P)"},
    {"actp_align_left", "段落(左寄せ)(&L)"},
    {"actp_align_center", "段落(中央寄せ)(&C)"},
    {"actp_align_right", "段落(右寄せ)(&R)"},
    {"actCAPTION", "ﾃｰﾌﾞﾙ表題(&A)"},
    {"actH1", "見出しﾚﾍﾞﾙ&1"},
    {"actH2", "見出しﾚﾍﾞﾙ&2"},
    {"actH3", "見出しﾚﾍﾞﾙ&3"},
    {"actH4", "見出しﾚﾍﾞﾙ&4"},
    {"actH5", "見出しﾚﾍﾞﾙ&5"},
    {"actH6", "見出しﾚﾍﾞﾙ&6"},
    {"actNOBR", "改行禁止(&N)"},
    {"actWBR", "改行許可(&W)"},
    {"actDIV", "汎用ﾌﾞﾛｯｸ要素(&V)"},
    {"actSPAN", "汎用ｲﾝﾗｲﾝ要素(&S)"},
    {"actDFN", "定義(&D)"},
    {"actVAR", "変数(&V)"},
    {"actKBD", "ｷｰﾎﾞｰﾄﾞ(&K)"},
    {"actSAMP", "ｻﾝﾌﾟﾙ(&S)"},
    {"actCODE", "ｺｰﾄﾞ(&C)"},
    {"actCITE", "引用・参照(&T)"},
};

constexpr Caption kReferenceCaptions[] = {
    {"actnbsp", "□(&&nbsp;)(&N)"},
    {"actlt", "< (&&lt;)(&L)"},
    {"actgt", "> (&&gt;)(&G)"},
    {"actquot", "\" (&&quot;)(&Q)"},
    {"actcopyright", "著作権 (&&copy;)(&C)"},
    {"actreg", "登録商標 (&&reg;)(&R)"},
    {"acttrade", "ﾄﾚｰﾄﾞﾏｰｸ(&&trade;)(&T)"},
    {"actspades", "ｽﾍﾟｰﾄﾞ (&&spades;) (&S)"},
    {"actclubs", "ｸﾗﾌﾞ (&&clubs;)(&B)"},
    {"acthearts", "ﾊｰﾄ (&&hearts;)(&H)"},
    {"actdiams", "ﾀﾞｲｱ (&&diams;)(&D)"},
    {"actamp", "&& (&&amp;)(&A)"},
};

constexpr Caption kListCaptions[] = {
    {"actUL", "ﾘｽﾄ(&U)"},
    {"actOL", "番号付きﾘｽﾄ(&O)"},
    {"actDL", "用語の定義用ﾘｽﾄ(&D)"},
    {"actIndentParagraph", "字下げ段落(&D)"},
};

constexpr const char *kNoParent = "親要素が見つかりませんでした。";

QString latin(const char *s)
{
    return QString::fromLatin1(s);
}

// The common prefix and suffix of two texts are left alone, so that a rewrite touching a few tags
// of a large page replaces only the span between the first and the last change.
TextEdit narrowedEdit(QByteArrayView old, const QByteArray &changed, qsizetype offset)
{
    qsizetype head = 0;
    const qsizetype shorter = std::min(old.size(), changed.size());
    while (head < shorter && old[head] == changed[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && old[old.size() - 1 - tail] == changed[changed.size() - 1 - tail])
        ++tail;
    return TextEdit{offset + head, old.size() - head - tail, changed.mid(head, changed.size() - head - tail), {}};
}

} // namespace

TagCommandShell::TagCommandShell(TMainForm &form, DocumentShell &documents, GrammarShell &grammar,
                                 InsertionShell &insertion)
    : QObject(&form), m_form(form), m_documents(documents), m_grammar(grammar), m_insertion(insertion)
{
    registerActions();
    buildMenus();
}

InsertionTarget TagCommandShell::target() const
{
    return m_insertion.target();
}

EditView TagCommandShell::viewOf(const Editor &editor, const QByteArray &text) const
{
    return EditView{text, editor.selectionStart(), editor.selectionLength(), editor.caretPosition()};
}

bool TagCommandShell::elementLower() const
{
    return m_form.context().settings->chkELMLC || m_grammar.grammar().grammar().xhtmlSyntax;
}

bool TagCommandShell::attributeLower() const
{
    return m_form.context().settings->chkAttrLC || m_grammar.grammar().grammar().xhtmlSyntax;
}

void TagCommandShell::apply(const TagCommandResult &result, const InsertionTarget &t)
{
    Editor *editor = t.editor;
    if (!editor)
        return;
    TagInserter &inserter = m_insertion.inserter();
    if (const auto *edit = std::get_if<TextEdit>(&result)) {
        if (editor->isReadOnly())
            return;
        {
            UndoGroup group(*editor);
            editor->replaceRange(edit->start, edit->length, edit->text);
        }
        if (edit->select.length > 0)
            editor->setSelection(edit->select.start, edit->select.length);
        else
            editor->setCaretPosition(edit->select.start);
    } else if (const auto *select = std::get_if<SelectSpan>(&result)) {
        if (select->span.length > 0)
            editor->setSelection(select->span.start, select->span.length);
        else
            editor->setCaretPosition(select->span.start);
        EditCommands::scrollToCaret(*editor);
    } else if (const auto *pair = std::get_if<InsertPair>(&result)) {
        if (pair->selectFirst)
            editor->setSelection(pair->selectFirst->start, pair->selectFirst->length);
        switch (pair->via) {
        case InsertPair::Via::Tag:
            inserter.InsTag(t, pair->before, pair->after);
            break;
        case InsertPair::Via::Tag2:
            inserter.InsTag2(t, pair->before, pair->after);
            break;
        case InsertPair::Via::ShortCut:
            m_insertion.boilerplate().ShortCutInsert(t, pair->before);
            break;
        case InsertPair::Via::Letter:
            inserter.InsLetter(t, pair->before);
            break;
        }
    } else if (const auto *notice = std::get_if<TagNotice>(&result)) {
        if (notice->messageBox)
            (m_form.context().prompter ? *m_form.context().prompter : Prompter::current()).inform(notice->text);
        else if (m_form.context().notes)
            m_form.context().notes->FTPNews(notice->text);
    }
}

void TagCommandShell::rewrite(const std::function<QByteArray(QByteArrayView)> &change)
{
    const InsertionTarget t = target();
    Editor *e = t.editor;
    if (!e || e->isReadOnly())
        return;
    const bool selection = e->hasSelection();
    const QByteArray text = e->text();
    const qsizetype start = selection ? e->selectionStart() : 0;
    const QByteArrayView old = selection ? QByteArrayView(text).sliced(start, e->selectionLength()) : QByteArrayView(text);
    const QByteArray changed = change(old);
    if (changed == old)
        return;
    const TextEdit edit = narrowedEdit(old, changed, start);
    const int row = e->caretRow();
    const int column = e->caretColumn();
    {
        UndoGroup group(*e);
        e->replaceRange(edit.start, edit.length, edit.text, edit.start);
    }
    if (selection)
        e->setSelection(start, changed.size());
    else
        e->setCaret(std::min(row, e->rowCount() - 1), column);
}

bool TagCommandShell::mayInsertElement(const InsertionTarget &t, const char *element)
{
    const Editor &e = *t.editor;
    InsertionChecks checks(m_insertion.inserter().environment(), e.text(), e.selectionStart(), e.selectionLength(), t.mode);
    if (checks.IsInTag())
        return false;
    return checks.IsArrowTag(element);
}

void TagCommandShell::elementAction(const QString &name)
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    GrammarService &service = m_grammar.grammar();
    ElementActionContext context{service.grammar(), service.dtdData().settings, service.dtdData().indentElements,
                                 m_form.context().settings->chkELMLC, m_form.context().settings->memCopyRight};
    const TagCommandResult result = quillon::elementAction(name.toLatin1(), viewOf(*t.editor, text), context);
    // The block form around selected lines is a direct edit: it asks the questions InsTag would.
    if (std::holds_alternative<TextEdit>(result)) {
        const QByteArray element = name.mid(3).section(u'_', 0, 0).toLower().toLatin1();
        if (!mayInsertElement(t, element.constData()))
            return;
    }
    apply(result, t);
}

void TagCommandShell::characterReference(const QString &name)
{
    const InsertionTarget t = target();
    m_insertion.inserter().InsLetter(t, quillon::characterReference(name.toLatin1()));
}

void TagCommandShell::listAction(const QString &name)
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::listAction(name.toLatin1(), viewOf(*t.editor, text)), t);
}

void TagCommandShell::actRuby()
{
    const InsertionTarget t = target();
    if (!t.editor || !mayInsertElement(t, "ruby"))
        return;
    InsertionPrompts &prompts = m_insertion.prompts();
    QString base = QString::fromUtf8(t.editor->selectedText());
    if (base.isEmpty()) {
        const std::optional<QString> asked =
            prompts.askField(QStringLiteral("対象文字列"), QStringLiteral("対象文字列（漢字）を入力"), {});
        if (!asked)
            return;
        base = *asked;
    }
    const std::optional<QString> reading =
        prompts.askField(QStringLiteral("ﾙﾋﾞ"), QStringLiteral("『") + base + QStringLiteral("』に対するﾙﾋﾞを入力"), {});
    if (!reading)
        return;
    TagInserter &inserter = m_insertion.inserter();
    const QByteArray extra = inserter.pendingExtraAttributes();
    inserter.setPendingExtraAttributes({});
    inserter.InsLetter(t, rubyText(m_form.context().settings->txtRubyFormat.toUtf8(), base.toUtf8(), reading->toUtf8(), extra));
}

void TagCommandShell::titledAction(const QString &element)
{
    const InsertionTarget t = target();
    const QByteArray name = element.toLatin1();
    if (!t.editor || !mayInsertElement(t, name.constData()))
        return;
    InsertionPrompts &prompts = m_insertion.prompts();
    QString text = QString::fromUtf8(t.editor->selectedText());
    if (text.isEmpty()) {
        const QString kind = element == QLatin1String("abbr") ? QStringLiteral("省略形") : QStringLiteral("頭文字");
        const std::optional<QString> asked =
            prompts.askField(QStringLiteral("対象文字列"), QStringLiteral("対象文字列（") + kind + QStringLiteral("）を入力"), {});
        if (!asked)
            return;
        text = *asked;
    }
    const std::optional<QString> full = prompts.askField(
        QStringLiteral("完全ﾃｷｽﾄの入力"), QStringLiteral("『") + text + QStringLiteral("』に対する完全テキストを入力"), {});
    if (!full)
        return;
    TagInserter &inserter = m_insertion.inserter();
    inserter.InsLetter(t, inserter.LU(titledStartTag(name, full->toUtf8())) + text.toUtf8() + inserter.LU("</" + name + ">"));
}

void TagCommandShell::actMarker()
{
    const InsertionTarget t = target();
    if (!t.editor || !mayInsertElement(t, "span"))
        return;
    const QString color = m_insertion.prompts().pickColorText();
    if (color.isEmpty())
        return;
    TagInserter &inserter = m_insertion.inserter();
    const QByteArray start = inserter.LU("<SPAN STYLE=\"background-color:" + color.toUtf8() + "\">");
    m_insertion.inserter().skipNextArrowCheck();
    m_insertion.boilerplate().ShortCutInsert(t, start + "|" + inserter.LU("</SPAN>"));
}

void TagCommandShell::actAddCloseTag()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    InsertionChecks checks(m_insertion.inserter().environment(), text, t.editor->selectionStart(),
                           t.editor->selectionLength(), t.mode);
    if (checks.IsInTag())
        return;
    const ParentTag parent = GetParentTag(std::string_view(text.constData(), std::size_t(text.size())),
                                          std::size_t(t.editor->selectionStart()), t.mode, m_grammar.grammar().grammar());
    if (parent.name.empty()) {
        apply(TagNotice{QString::fromUtf8(kNoParent), false}, t);
        return;
    }
    TagInserter &inserter = m_insertion.inserter();
    inserter.InsLetter(t, inserter.LU(QByteArray("</") + parent.name.c_str() + ">"));
}

void TagCommandShell::actBackTag()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    const TagCommandResult result = quillon::actBackTag(viewOf(*t.editor, text));
    apply(result, t);
    if (const auto *select = std::get_if<SelectSpan>(&result))
        m_tagAttributes = ParseHTMLMaster(std::string_view(text.constData() + select->span.start, std::size_t(select->span.length)));
}

void TagCommandShell::actNextTag()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    const TagCommandResult result = quillon::actNextTag(viewOf(*t.editor, text));
    apply(result, t);
    if (const auto *select = std::get_if<SelectSpan>(&result))
        m_tagAttributes = ParseHTMLMaster(std::string_view(text.constData() + select->span.start, std::size_t(select->span.length)));
}

void TagCommandShell::actCheckTagRange()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::actCheckTagRange(viewOf(*t.editor, text), m_grammar.grammar().grammar()), t);
}

void TagCommandShell::actGoMutualTag()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::actGoMutualTag(viewOf(*t.editor, text), m_grammar.grammar().grammar()), t);
}

void TagCommandShell::actEraserTag()
{
    rewrite([](QByteArrayView text) { return eraseTags(text); });
}

void TagCommandShell::actDeleteCursorTag()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::actDeleteCursorTag(viewOf(*t.editor, text)), t);
}

void TagCommandShell::actDeleteCursorTagSet()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::actDeleteCursorTagSet(viewOf(*t.editor, text), m_grammar.grammar().grammar()), t);
}

void TagCommandShell::actLowerCaseTag()
{
    rewrite([](QByteArrayView text) { return lowerCaseTags(text); });
}

void TagCommandShell::actUpperCaseTag()
{
    rewrite([](QByteArrayView text) { return upperCaseTags(text); });
}

void TagCommandShell::actComment()
{
    const InsertionTarget t = target();
    if (t.mode == DocumentMode::Css)
        m_insertion.inserter().InsTag(t, "/* ", " */");
    else
        m_insertion.inserter().InsTag(t, "<!-- ", " -->");
}

void TagCommandShell::actDeleteComment()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray text = t.editor->text();
    apply(quillon::actDeleteComment(viewOf(*t.editor, text)), t);
}

void TagCommandShell::actCommentJump()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    std::vector<CommentEntry> comments = listComments(t.editor->text());
    if (comments.empty()) {
        apply(TagNotice{QString::fromUtf8(kNoComments), true}, t);
        return;
    }
    TCommentJump dialog(std::move(comments), &m_form);
    dialog.exec();
    // The document may have closed while the dialog was open.
    const InsertionTarget now = target();
    if (const std::optional<qsizetype> offset = dialog.chosenOffset(); offset && now.editor == t.editor) {
        t.editor->setCaretPosition(std::min(*offset, t.editor->length()));
        EditCommands::scrollToCaret(*t.editor);
        t.editor->setFocus();
    }
}

void TagCommandShell::actCRLFToBreak()
{
    const QByteArray br = breakTag(m_grammar.grammar().grammar().xhtmlSyntax, m_form.context().settings->chkELMLC);
    rewrite([&br](QByteArrayView text) { return lineBreaksToBr(text, br); });
}

void TagCommandShell::actAmendPaste()
{
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    const QByteArray clip = QGuiApplication::clipboard()->text().toUtf8();
    if (clip.isEmpty())
        return;
    m_insertion.inserter().InsLetter(t, amendPastedHtml(clip, elementLower(), attributeLower()));
}

void TagCommandShell::indent(bool add, const QByteArray &unit)
{
    const InsertionTarget t = target();
    Editor *e = t.editor;
    if (!e || e->isReadOnly())
        return;
    const QByteArray text = e->text();
    const ByteSpan selection{e->selectionStart(), e->selectionLength()};
    std::optional<TextEdit> edit = add ? std::optional<TextEdit>(SetIndent(text, selection, unit))
                                       : SetUnIndent(text, selection, unit);
    if (!edit)
        return;
    if (!e->hasSelection()) {
        // Without a selection the caret stays where it was within its line.
        const qsizetype caret = e->caretPosition();
        edit->select = {add ? caret + unit.size() : std::max(edit->start, caret - unit.size()), 0};
    }
    apply(*edit, t);
}

void TagCommandShell::actSpaceIndent()
{
    indent(true, " ");
}

void TagCommandShell::actSpaceUnIndent()
{
    indent(false, " ");
}

namespace {

// Tab and Shift+Tab are window keys of the indent commands; pressed outside an editor (the
// quick-search box) they keep moving the focus.
bool passedOnAsFocusKey(bool forward)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || qobject_cast<QsciScintilla *>(focus))
        return false;
    if (QWidget *next = forward ? focus->nextInFocusChain() : focus->previousInFocusChain())
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace

void TagCommandShell::actTabIndent()
{
    if (passedOnAsFocusKey(true))
        return;
    const InsertionTarget t = target();
    Editor *e = t.editor;
    if (!e)
        return;
    const QByteArray unit = tabIndentUnit(!e->view()->indentationsUseTabs(), e->view()->tabWidth());
    QAction *self = m_form.actions().find(QStringLiteral("actTabIndent"));
    if (!e->hasSelection() && self && self->shortcut() == QKeySequence(Qt::Key_Tab)) {
        // The key is Tab itself: without a selection it types a tab.
        if (!e->isReadOnly())
            e->replaceSelection(unit);
        return;
    }
    indent(true, unit);
}

void TagCommandShell::actTabUnIndent()
{
    if (passedOnAsFocusKey(false))
        return;
    const InsertionTarget t = target();
    if (!t.editor)
        return;
    indent(false, tabIndentUnit(!t.editor->view()->indentationsUseTabs(), t.editor->view()->tabWidth()));
}

void TagCommandShell::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const char *caption, auto slot) {
        QAction *action = actions.add(latin(name), QString::fromUtf8(caption), 1);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    for (const Caption &c : kElementCaptions) {
        const QString name = latin(c.name);
        add(c.name, c.caption, [this, name] { elementAction(name); });
    }
    for (const Caption &c : kReferenceCaptions) {
        const QString name = latin(c.name);
        add(c.name, c.caption, [this, name] { characterReference(name); });
    }
    for (const Caption &c : kListCaptions) {
        const QString name = latin(c.name);
        add(c.name, c.caption, [this, name] { listAction(name); });
    }
    add("actRuby", "ﾙﾋﾞ(&R)", [this] { actRuby(); });
    add("actabbr", "省略形(&B)", [this] { titledAction(QStringLiteral("abbr")); });
    add("actacronym", "頭文字(&M)", [this] { titledAction(QStringLiteral("acronym")); });
    add("actMarker", "ﾏｰｶｰﾗｲﾝを施す(&M)", [this] { actMarker(); });
    add("actAddCloseTag", "終了ﾀｸﾞを自動的に付ける (&A)", [this] { actAddCloseTag(); });
    add("actBackTag", "前のﾀｸﾞへ移動する(&Y)", [this] { actBackTag(); });
    add("actNextTag", "次のﾀｸﾞへ移動する(&Z)", [this] { actNextTag(); });
    add("actCheckTagRange", "ﾀｸﾞの適応範囲を確認(&Q)", [this] { actCheckTagRange(); });
    add("actGoMutualTag", "ﾀｸﾞを対応関係を確認(&M)", [this] { actGoMutualTag(); });
    add("actEraserTag", "選択部分のﾀｸﾞの無効化(&W)", [this] { actEraserTag(); });
    add("actDeleteCursorTag", "ｶｰｿﾙ内にあるﾀｸﾞを無効化(&V)", [this] { actDeleteCursorTag(); });
    add("actDeleteCursorTagSet", "ｶｰｿﾙ内にあるﾀｸﾞと対応ﾀｸﾞを削除(&O)", [this] { actDeleteCursorTagSet(); });
    add("actLowerCaseTag", "ﾀｸﾞ内を小文字で統一(&L)", [this] { actLowerCaseTag(); });
    add("actUpperCaseTag", "ﾀｸﾞ内を大文字で統一(&U)", [this] { actUpperCaseTag(); });
    add("actComment", "ｺﾒﾝﾄ付加(&A)", [this] { actComment(); });
    add("actDeleteComment", "ｺﾒﾝﾄの解除(&D)", [this] { actDeleteComment(); });
    add("actCommentJump", "ｺﾒﾝﾄ箇所へｼﾞｬﾝﾌﾟ(&J)", [this] { actCommentJump(); });
    add("actCRLFToBreak", "改行を<br>に変換(&B)", [this] { actCRLFToBreak(); });
    add("actAmendPaste", "ｸﾘｯﾌﾟﾎﾞｰﾄﾞのHTMLを整形して貼り付け(&A)", [this] { actAmendPaste(); });
    add("actSpaceIndent", "ｽﾍﾟｰｽ ｲﾝﾃﾞﾝﾄ(&S)", [this] { actSpaceIndent(); });
    add("actSpaceUnIndent", "ｽﾍﾟｰｽ ﾘﾊﾞｰｽｲﾝﾃﾞﾝﾄ(&M)", [this] { actSpaceUnIndent(); });
    add("actTabIndent", "ﾀﾌﾞ ｲﾝﾃﾞﾝﾄ(&T)", [this] { actTabIndent(); });
    add("actTabUnIndent", "ﾀﾌﾞ ﾘﾊﾞｰｽｲﾝﾃﾞﾝﾄ(&N)", [this] { actTabUnIndent(); });
}

void TagCommandShell::buildMenus()
{
    const ActionRegistry &actions = m_form.actions();
    auto fill = [&](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (QByteArrayView(name) == "-")
                menu->addSeparator();
            else if (QAction *action = actions.find(latin(name)))
                menu->addAction(action);
        }
    };
    QMenu *tag = m_form.menu(QStringLiteral("mnuHTMLTag"));
    if (!tag)
        return;
    auto submenu = [&](QMenu *parent, const char *objectName, const QString &title) {
        QMenu *menu = parent->addMenu(title);
        menu->setObjectName(latin(objectName));
        return menu;
    };
    fill(submenu(tag, "mnuTagStructure", QStringLiteral("文書構造")),
         {"actP", "-", "actp_align_left", "actp_align_center", "actp_align_right", "-", "actIndentParagraph", "-",
          "actH1", "actH2", "actH3", "actH4", "actH5", "actH6", "-", "actUL", "actOL", "actDL"});
    fill(submenu(tag, "mnuTagPhrase", QStringLiteral("文書形式")),
         {"actB", "actI", "actU", "actS", "-", "actBR", "-", "actEM", "actSTRONG", "actINS", "actDEL", "-", "actSUP",
          "actSUB", "-", "actBIG", "actSMALL", "-", "actQ", "actBLOCKQUOTE", "-", "actTT", "actPRE", "-", "actDFN",
          "actVAR", "actKBD", "actSAMP", "actCODE", "actCITE"});
    fill(submenu(tag, "mnuTagSpecial", QStringLiteral("特殊要素")),
         {"actRuby", "-", "actNOBR", "actWBR", "-", "actabbr", "actacronym", "-", "actADDRESS", "actMarker"});
    fill(submenu(tag, "mnuTagLayout", QStringLiteral("ﾚｲｱｳﾄ")),
         {"actDIV", "actSPAN", "-", "actdiv_align_left", "actdiv_align_center", "actdiv_align_right", "-", "actCAPTION"});
    fill(submenu(tag, "mnuTagCharacters", QStringLiteral("特殊文字")),
         {"actnbsp", "actamp", "actlt", "actgt", "actquot", "-", "actcopyright", "actreg", "acttrade", "-",
          "actspades", "actclubs", "actdiams", "acthearts"});
    if (auto *process = m_form.findChild<QMenu *>(QStringLiteral("mnuTagProcess"))) {
        process->addSeparator();
        fill(process, {"actBackTag", "actNextTag", "-", "actCheckTagRange", "actGoMutualTag", "-", "actAddCloseTag"});
    }
    fill(submenu(tag, "mnuDocumentShaping", QStringLiteral("ﾄﾞｷｭﾒﾝﾄ整形")),
         {"actLowerCaseTag", "actUpperCaseTag", "-", "actEraserTag", "actDeleteCursorTag", "actDeleteCursorTagSet",
          "-", "actCRLFToBreak", "-", "actDeleteComment", "-", "actAmendPaste"});
    fill(submenu(tag, "mnuComment", QStringLiteral("ｺﾒﾝﾄ")), {"actComment", "actCommentJump", "actDeleteComment"});
    fill(submenu(tag, "mnuIndent", QStringLiteral("ｲﾝﾃﾞﾝﾄ")),
         {"actSpaceIndent", "actSpaceUnIndent", "-", "actTabIndent", "actTabUnIndent"});
}

} // namespace quillon
