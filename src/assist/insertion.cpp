/*
 * Inserts tags and text into the active editor. InsTag expands the escape codes of the before and
 * after texts and runs the grammar checks. It then wraps the selection or inserts at the caret
 * inside one undo group. InsTag2 and LU set the case and the XHTML empty-tag form before handing
 * the texts to InsTag. Each insertion records itself in m_last so actReTag can replay it, and the
 * pending extra attributes and the skip-arrow flag are each consumed by the next call, whatever it
 * does.
 */
#include "insertion.h"

#include "dtd_queries.h"
#include "dtd_settings.h"
#include "template_language.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <utility>

namespace quillon {

namespace {

// An insertion text with its codes expanded. "\%" is taken out and its place kept; the byte
// 0xFF becomes a backslash only after every code has been read, so "\\d" stays "\d".
struct Prepared {
    QByteArray text;
    qsizetype caretMark = -1;
};

// \n becomes CRLF, \d the indent of the caret's line, \i one indent step, and \% marks the caret;
// only the first \% counts. A backslash before any other character is copied as it is. Example:
// "<p>\%</p>" gives "<p></p>" with caretMark 3.
Prepared prepare(const QByteArray &raw, const QByteArray &lineIndent, const QByteArray &step)
{
    Prepared p;
    p.text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\' && i + 1 < raw.size()) {
            char code = raw[i + 1];
            if (code == 'n' || code == 'd' || code == 'i' || code == '%') {
                ++i;
                if (code == 'n')
                    p.text += "\r\n";
                else if (code == 'd')
                    p.text += lineIndent;
                else if (code == 'i')
                    p.text += step;
                else if (p.caretMark < 0)
                    p.caretMark = p.text.size();
                continue;
            }
        }
        p.text += c;
    }
    p.text.replace(kBackslash, '\\');
    return p;
}

// The leading blanks and tabs of the line that holds `position`.
QByteArray lineIndentAt(const QByteArray &text, qsizetype position)
{
    qsizetype start = position > 0 ? text.lastIndexOf('\n', position - 1) + 1 : 0;
    qsizetype end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return text.mid(start, end - start);
}

bool startsWithTag(const QByteArray &text)
{
    // Leading blanks and line breaks are skipped; the first other character decides, and an
    // all-blank text is not a tag.
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        return c == '<';
    }
    return false;
}

// The level of a heading start tag "<h1" to "<h6" at the start of `text`, else 0.
int headingLevel(QByteArrayView text)
{
    if (text.size() >= 3 && text[0] == '<' && (text[1] == 'h' || text[1] == 'H') && text[2] >= '1' && text[2] <= '6')
        return text[2] - '0';
    return 0;
}

} // namespace

QByteArray indentStep(int width)
{
    if (width < 0)
        return QByteArray(-width, '\t');
    return QByteArray(width, ' ');
}

TagInserter::TagInserter(AssistEnvironment env, const Settings &settings) : m_env(std::move(env)), m_settings(settings)
{
}

bool TagInserter::headingLevelAccepted(const QByteArray &text, qsizetype caret, const QByteArray &before)
{
    // A before text that is not a heading start tag is always accepted.
    int level = headingLevel(before);
    if (level == 0)
        return true;
    int last = 0;
    // Walks back through each "<" from the caret to the nearest heading; last stays 0 when none
    // precedes, so only h1 is allowed there. The ternary ends the loop after position 0 instead of
    // searching again.
    for (qsizetype at = text.lastIndexOf('<', caret - 1); at >= 0; at = at > 0 ? text.lastIndexOf('<', at - 1) : -1) {
        if ((last = headingLevel(QByteArrayView(text).sliced(at))) != 0)
            break;
    }
    // Example: after an h2, levels up to 3 pass, while inserting an h4 asks the user.
    if (level <= last + 1)
        return true;
    Prompter &prompter = m_env.prompter ? *m_env.prompter : Prompter::current();
    QString question = QStringLiteral("現在のカーソル位置までの許可される見出し最高レベルは、「") + QString::number(last + 1)
                       + QStringLiteral("」です。レベル「") + QString::number(level) + QStringLiteral("」の見出しは飛んでいます。");
    // Any answer but Cancel, Ignore included, lets the insertion go on.
    return prompter.ask(PromptKind::Warning, question, Answer::Cancel | Answer::Ignore) != Answer::Cancel;
}

bool TagInserter::passesChecks(const InsertionTarget &target, const QByteArray &text, qsizetype caret,
                               qsizetype selectionLength, const QByteArray &before, const QByteArray &after,
                               bool skipArrow)
{
    InsertionChecks checks(m_env, text, caret, selectionLength, target.mode);
    // The tag checks run only when the inserted text starts with a tag and the after text is empty
    // or also starts with one.
    if (startsWithTag(before) && (after.isEmpty() || after.startsWith('<'))) {
        if (m_settings.chkOverwrap && checks.IsOverWrap())
            return false;
        if (checks.IsInTag())
            return false;
        if (m_env.dtd->checked("chkHnCheck") && !headingLevelAccepted(text, caret, before))
            return false;
    }
    if (before.startsWith('<') && !skipArrow) {
        // The element name runs from after "<" to the first blank or ">"; for "<a href=...>" it is
        // "a".
        qsizetype end = 1;
        while (end < before.size() && before[end] != ' ' && before[end] != '>')
            ++end;
        QByteArray name = before.mid(1, end - 1);
        if (!checks.IsArrowTag(std::string_view(name.constData(), std::size_t(name.size()))))
            return false;
    }
    return true;
}

void TagInserter::InsTag(const InsertionTarget &target, const QByteArray &before, const QByteArray &after)
{
    // Taken and reset before the editor test, so the skip covers exactly one call, even one that
    // inserts nothing.
    const bool skipArrow = std::exchange(m_skipArrowCheck, false);
    if (!target.editor)
        return;
    Editor &editor = *target.editor;
    // Recorded before the checks, so even a declined insertion can be repeated by actReTag.
    m_last = {LastInsertion::Kind::TagPair, before, after};

    const QByteArray text = editor.text();
    const qsizetype start = editor.selectionStart();
    const qsizetype length = editor.selectionLength();
    const QByteArray lineIndent = lineIndentAt(text, start);
    const QByteArray step = indentStep(m_env.dtd->indentWidth());
    const Prepared b = prepare(before, lineIndent, step);
    const Prepared a = prepare(after, lineIndent, step);

    // The checks see the expanded texts, not the raw ones with their codes.
    if (!passesChecks(target, text, start, length, b.text, a.text, skipArrow))
        return;

    UndoGroup group(editor);
    if (length > 0) {
        const QByteArray selected = text.mid(start, length);
        editor.replaceRange(start, length, b.text + selected + a.text);
        // A caret mark in the before text wins over one in the after text; without either, the
        // wrapped text is reselected only when keep-selection is on.
        if (b.caretMark >= 0)
            editor.setCaretPosition(start + b.caretMark);
        else if (a.caretMark >= 0)
            editor.setCaretPosition(start + b.text.size() + selected.size() + a.caretMark);
        else if (m_keepSelection)
            editor.setSelection(start + b.text.size(), selected.size());
        return;
    }
    editor.replaceRange(start, 0, b.text + a.text);
    // With no selection the caret goes between the two texts, and any caret mark is ignored.
    editor.setCaretPosition(start + b.text.size());
}

void TagInserter::InsTag2(const InsertionTarget &target, QByteArray before, QByteArray after)
{
    const QByteArray extra = std::exchange(m_pendingExtraAttributes, QByteArray());
    if (m_settings.chkELMLC || m_env.grammar->lowerCaseNames) {
        if (!extra.isEmpty() && !before.isEmpty()) {
            // The extra attributes go just before the last byte of the start tag, and LU then
            // cases the element name and the attribute names separately.
            before.insert(before.size() - 1, extra);
            before = LU(before);
            after = LU(after);
        } else {
            // Without extra attributes the whole texts are lowercased, attribute values included.
            before = before.toLower();
            after = after.toLower();
        }
    }
    InsTag(target, before, after);
}

QByteArray TagInserter::LU(QByteArrayView tag) const
{
    if (!tag.startsWith('<'))
        return tag.toByteArray();
    const bool elementLower = m_settings.chkELMLC || m_env.grammar->lowerCaseNames;
    const bool attributeLower = m_settings.chkAttrLC || m_env.grammar->lowerCaseNames;
    auto cased = [](QByteArrayView s, bool lower) { return lower ? s.toByteArray().toLower() : s.toByteArray().toUpper(); };

    qsizetype nameEnd = 1;
    while (nameEnd < tag.size() && tag[nameEnd] != ' ' && tag[nameEnd] != '>')
        ++nameEnd;
    const QByteArray name = cased(tag.sliced(1, nameEnd - 1), elementLower);
    QByteArray out = "<" + name;
    if (!tag.contains(' ')) {
        out += '>';
    } else {
        qsizetype pos = nameEnd;
        // Reads name="value" pairs one at a time, casing each name and copying its double-quoted
        // value as it is. The loop stops at the first part that is not such a pair.
        for (;;) {
            qsizetype p = pos;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            qsizetype eq = tag.indexOf('=', p);
            if (eq <= p || eq + 1 >= tag.size() || tag[eq + 1] != '"')
                break;
            QByteArrayView attrName = tag.sliced(p, eq - p);
            if (attrName.contains(' ') || attrName.contains('>'))
                break;
            qsizetype close = tag.indexOf('"', eq + 2);
            if (close < 0)
                break;
            out += ' ' + cased(attrName, attributeLower) + "=" + tag.sliced(eq + 1, close - eq).toByteArray();
            pos = close + 1;
        }
        QByteArrayView rest = tag.sliced(pos);
        // What follows the last pair it recognised is uppercased unless attribute names are
        // lowercase.
        out += attributeLower ? rest.toByteArray() : rest.toByteArray().toUpper();
    }
    // In XHTML an empty element gets " /" before its ">" unless it already closes itself; for
    // example "<br>" becomes "<br />".
    if (m_env.grammar->xhtmlSyntax && IsEmptytag(*m_env.grammar, std::string("<") + name.constData())
        && !out.endsWith("/>") && out.endsWith('>'))
        out.insert(out.size() - 1, " /");
    return out;
}

void TagInserter::InsLetter(const InsertionTarget &target, const QByteArray &text)
{
    if (!target.editor)
        return;
    m_last = {LastInsertion::Kind::Text, text, {}};
    target.editor->setFocus();
    target.editor->replaceSelection(text);
}

void TagInserter::actReTag(const InsertionTarget &target)
{
    // Copied first because InsTag and InsLetter assign m_last while reading from these same texts.
    const LastInsertion last = m_last;
    if (last.kind == LastInsertion::Kind::TagPair)
        InsTag(target, last.first, last.second);
    else if (last.kind == LastInsertion::Kind::Text)
        InsLetter(target, last.first);
}

} // namespace quillon
