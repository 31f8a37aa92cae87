#include "app/console_command.h"

#include "app/main_form.h"
#include "platform/command_line.h"
#include "platform/console_command.h"
#include "platform/prompter.h"
#include "settings/user_languages.h"
#include "windows/document_windows.h"
#include "windows/mdi_child.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace quillon {

namespace {
const char *const ConsoleProgram = "x-terminal-emulator";
}

ConsoleCommand::ConsoleCommand(TMainForm &form, DocumentWindows &windows)
    : QObject(&form), m_form(form), m_windows(windows)
{
    QAction *action = form.actions().add(QStringLiteral("actMSDOS"), QStringLiteral("MS-DOSｺﾏﾝﾄﾞを送る(&D)"), 1);
    connect(action, &QAction::triggered, this, &ConsoleCommand::actMSDOS);
}

QString ConsoleCommand::defaultCommand(bool newDocument, const QString &fileType) const
{
    QString command = m_lastAnswer;
    if (!m_answered) {
        if (const auto language = loadUserLanguage(m_form.context().paths.dataFolder(), fileType))
            command = language->command;
    }
    // A never-saved document has no path to put in.
    if (newDocument && command.contains(QStringLiteral("%F")))
        return {};
    return command;
}

void ConsoleCommand::actMSDOS()
{
    TMDIChild *child = m_windows.activeChild();
    if (!child || !m_windows.AEd())
        return;
    const QString caption = QStringLiteral("MS-DOSでｺﾏﾝﾄﾞを実行");
    const auto answer = Prompter::current().askText(caption, caption, defaultCommand(child->isNew(), child->fileType));
    if (!answer)
        return;
    m_lastAnswer = keptCommandAnswer(*answer);
    m_answered = true;

    const QString path = child->isNew() ? QString() : child->path();
    QStringList command;
    QString error;
    if (!expandCommandTemplate(*answer, {{QStringLiteral("%F"), path}}, &command, &error)) {
        Prompter::current().warn(QStringLiteral("ｺﾏﾝﾄﾞﾗｲﾝを解釈できません（") + error + QStringLiteral("）。"));
        return;
    }
    if (command.isEmpty())
        return;
    const QString terminal = QStandardPaths::findExecutable(QString::fromLatin1(ConsoleProgram));
    const QString folder = child->isNew() ? QDir::homePath() : QFileInfo(path).absolutePath();
    if (terminal.isEmpty() || !QProcess::startDetached(terminal, consoleArguments(command), folder))
        Prompter::current().warn(QStringLiteral("ｺﾝｿｰﾙ（") + QString::fromLatin1(ConsoleProgram)
                                 + QStringLiteral("）を起動できませんでした。"));
}

} // namespace quillon
