#include "platform/prompter.h"

#include "platform/busy_gate.h"
#include "platform/message_box_prompter.h"

namespace quillon {

namespace {
Prompter *g_current = nullptr;
}

Prompter &Prompter::current()
{
    static MessageBoxPrompter fallback;
    return g_current ? *g_current : fallback;
}

void Prompter::setCurrent(Prompter *prompter)
{
    g_current = prompter;
}

Answer ScriptedPrompter::ask(const Question &question)
{
    // A scripted question holds the gate as a real box would, so queued work waits for it.
    const auto hold = BusyGate::instance().hold();
    m_asked.append(question);
    if (onAsk)
        onAsk(question);
    if (m_answers.isEmpty())
        return question.buttons.testFlag(Answer::Cancel) ? Answer::Cancel : Answer::Ok;
    return m_answers.takeFirst();
}

std::optional<QString> ScriptedPrompter::askText(const QString &caption, const QString &prompt, const QString &defaultText)
{
    const auto hold = BusyGate::instance().hold();
    m_askedTexts.append({caption, prompt, defaultText});
    if (m_texts.isEmpty())
        return std::nullopt;
    return m_texts.takeFirst();
}

} // namespace quillon
