#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <memory>

namespace quillon {

enum class PromptKind { Information, Warning, Confirmation, Error };

enum class Answer { Ok = 0x01, Yes = 0x02, No = 0x04, Cancel = 0x08, YesToAll = 0x10, NoToAll = 0x20, Ignore = 0x40 };
Q_DECLARE_FLAGS(Answers, Answer)
Q_DECLARE_OPERATORS_FOR_FLAGS(Answers)

struct Question {
    PromptKind kind = PromptKind::Information;
    QString text;
    Answers buttons = Answer::Ok;
    QString caption;
    // Own captions for some buttons (e.g. 復元 / 破棄 for Yes / No); the standard ones otherwise.
    QList<std::pair<Answer, QString>> labels;
};

// Every message box and question of the program goes through a Prompter, so that flows can run
// headless with scripted answers.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Question &question) = 0;

    Answer ask(PromptKind kind, const QString &text, Answers buttons, const QString &caption = {})
    {
        Question q;
        q.kind = kind;
        q.text = text;
        q.buttons = buttons;
        q.caption = caption;
        return ask(q);
    }
    void inform(const QString &text) { ask(PromptKind::Information, text, Answer::Ok); }
    void warn(const QString &text) { ask(PromptKind::Warning, text, Answer::Ok); }

    // The prompter of this process: message boxes unless a test installed another.
    static Prompter &current();
    static void setCurrent(Prompter *prompter); // nullptr restores the default
};

// Answers from a queue and records every question. Asking with an empty queue answers Cancel
// (or Ok for plain messages) so that an unexpected question never hangs a test.
class ScriptedPrompter : public Prompter {
public:
    ScriptedPrompter() = default;
    explicit ScriptedPrompter(QList<Answer> answers) : m_answers(std::move(answers)) {}

    Answer ask(const Question &question) override;
    using Prompter::ask;

    void push(Answer answer) { m_answers.append(answer); }
    const QList<Question> &asked() const { return m_asked; }
    // Runs while a question is open, before it is answered (for tests of queued work).
    std::function<void(const Question &)> onAsk;

private:
    QList<Answer> m_answers;
    QList<Question> m_asked;
};

// Installs a prompter for the life of the scope.
class ScopedPrompter {
public:
    explicit ScopedPrompter(Prompter &prompter) { Prompter::setCurrent(&prompter); }
    ~ScopedPrompter() { Prompter::setCurrent(nullptr); }
    ScopedPrompter(const ScopedPrompter &) = delete;
    ScopedPrompter &operator=(const ScopedPrompter &) = delete;
};

} // namespace quillon
