/*
 * Runs the grammar checks for one insertion against a copy of the text and the caret. Warnings go
 * through the environment's prompter or, without one, the current prompter, and notes go to the
 * note callback when it is set. IsInTag2 remembers a Cancel, so the next IsArrowTag on the same
 * object refuses without asking again.
 */
#include "insertion_checks.h"

#include "arrow_verdict.h"
#include "platform/prompter.h"

namespace quillon {

namespace {
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}
} // namespace

InsertionChecks::InsertionChecks(const AssistEnvironment &env, QByteArray text, qsizetype selectionStart,
                                 qsizetype selectionLength, DocumentMode mode)
    : m_env(env), m_text(std::move(text)), m_caret(selectionStart), m_selectionLength(selectionLength), m_mode(mode)
{
}

bool InsertionChecks::askCancelIgnore(const QString &text)
{
    Prompter &prompter = m_env.prompter ? *m_env.prompter : Prompter::current();
    // True means the user chose Cancel; Ignore or any other answer means go on.
    return prompter.ask(PromptKind::Warning, text, Answer::Cancel | Answer::Ignore) == Answer::Cancel;
}

void InsertionChecks::note(const QString &text)
{
    if (!text.isEmpty() && m_env.note)
        m_env.note(text);
}

bool InsertionChecks::IsInTag2(const QString &message)
{
    std::string elm = GetELM2(view(m_text), std::size_t(m_caret));
    // A caret inside a comment, a CDATA section or a "%" block does not count as being inside a
    // tag.
    if (elm.empty() || elm == "!--" || elm == "![CDATA[" || elm == "%")
        return false;
    m_inTagCancelled = askCancelIgnore(message);
    return m_inTagCancelled;
}

bool InsertionChecks::IsArrowTag(std::string_view name)
{
    // The flag is cleared as it is used, so it blocks only one element check.
    if (m_inTagCancelled) {
        m_inTagCancelled = false;
        return false;
    }
    ArrowVerdict verdict = judgeArrowTag(name, view(m_text), std::size_t(m_caret), m_mode, *m_env.grammar, *m_env.dtd);
    note(verdict.note);
    // A Deny verdict refuses after showing its note, and Ask refuses only on Cancel;
    // noteWhenAllowed is shown only when the insertion goes on.
    if (verdict.kind == ArrowVerdict::Kind::Deny)
        return false;
    if (verdict.kind == ArrowVerdict::Kind::Ask && askCancelIgnore(verdict.question))
        return false;
    note(verdict.noteWhenAllowed);
    return true;
}

bool InsertionChecks::IsOverWrap()
{
    if (m_selectionLength <= 0)
        return false;
    // Only the selected bytes are checked, and the names of tags left unbalanced are joined with
    // blanks into the warning.
    auto left = unbalancedTags(view(m_text).substr(std::size_t(m_caret), std::size_t(m_selectionLength)), *m_env.grammar);
    if (left.empty())
        return false;
    QString names;
    for (const auto &name : left)
        names += (names.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromStdString(name);
    return askCancelIgnore(QStringLiteral("以下のタグがオーバラップしています。\r\r") + names + QStringLiteral("\r\r続けますか？"));
}

} // namespace quillon
