#pragma once

#include <QFlags>
#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <memory>
#include <optional>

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
    // Button texts in place of the standard ones, where the answers need their own words.
    QList<std::pair<Answer, QString>> labels = {};
};

// Every message box and question of the program goes through a Prompter, so that flows can run
// headless with scripted answers.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual Answer ask(const Question &question) = 0;

    Answer ask(PromptKind kind, const QString &text, Answers buttons, const QString &caption = {})
    {
        return ask(Question{kind, text, buttons, caption});
    }
    // An input box: one line of text, default given; nullopt when cancelled.
    virtual std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &defaultText) = 0;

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
    // Answers from the text queue; an empty queue cancels.
    std::optional<QString> askText(const QString &caption, const QString &prompt, const QString &defaultText) override;

    struct TextQuestion {
        QString caption;
        QString prompt;
        QString defaultText;
    };

    void push(Answer answer) { m_answers.append(answer); }
    // nullopt answers as Cancel.
    void pushText(std::optional<QString> answer) { m_texts.append(std::move(answer)); }
    const QList<TextQuestion> &askedTexts() const { return m_askedTexts; }
    const QList<Question> &asked() const { return m_asked; }
    // Runs while a question is open, before it is answered (for tests of queued work).
    std::function<void(const Question &)> onAsk;

private:
    QList<Answer> m_answers;
    QList<Question> m_asked;
    QList<std::optional<QString>> m_texts;
    QList<TextQuestion> m_askedTexts;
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
