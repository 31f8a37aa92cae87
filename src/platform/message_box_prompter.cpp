#include "platform/message_box_prompter.h"

#include "platform/busy_gate.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quillon {

Answer MessageBoxPrompter::ask(const Question &q)
{
    const auto hold = BusyGate::instance().hold();
    QMessageBox box(QApplication::activeWindow());
    switch (q.kind) {
    case PromptKind::Information: box.setIcon(QMessageBox::Information); break;
    case PromptKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptKind::Confirmation: box.setIcon(QMessageBox::Question); break;
    case PromptKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    box.setWindowTitle(q.caption.isEmpty() ? QApplication::applicationDisplayName() : q.caption);
    box.setText(q.text);

    struct Choice { Answer answer; const char *label; QMessageBox::ButtonRole role; };
    static const Choice choices[] = {
        {Answer::Ok, "OK", QMessageBox::AcceptRole},
        {Answer::Yes, "はい(&Y)", QMessageBox::YesRole},
        {Answer::No, "いいえ(&N)", QMessageBox::NoRole},
        {Answer::YesToAll, "すべてはい(&A)", QMessageBox::YesRole},
        {Answer::NoToAll, "すべていいえ(&O)", QMessageBox::NoRole},
        {Answer::Ignore, "無視(&I)", QMessageBox::AcceptRole},
        {Answer::Cancel, "キャンセル", QMessageBox::RejectRole},
    };
    QList<std::pair<QAbstractButton *, Answer>> buttons;
    for (const Choice &c : choices) {
        if (!q.buttons.testFlag(c.answer))
            continue;
        QString label = QString::fromUtf8(c.label);
        for (const auto &[answer, text] : q.labels)
            if (answer == c.answer)
                label = text;
        buttons.append({box.addButton(label, c.role), c.answer});
    }
    if (buttons.isEmpty())
        buttons.append({box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), Answer::Ok});
    for (const auto &[button, answer] : buttons) {
        if (answer == Answer::Cancel)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto &[button, answer] : buttons) {
        if (box.clickedButton() == button)
            return answer;
    }
    return q.buttons.testFlag(Answer::Cancel) ? Answer::Cancel : buttons.first().second;
}

std::optional<QString> MessageBoxPrompter::askText(const QString &caption, const QString &prompt, const QString &defaultText)
{
    const auto hold = BusyGate::instance().hold();
    bool ok = false;
    const QString answer = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal,
                                                 defaultText, &ok);
    return ok ? std::optional(answer) : std::nullopt;
}

} // namespace quillon
