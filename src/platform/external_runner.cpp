#include "platform/external_runner.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr int KillWaitMs = 3000;

QSet<ExternalRunner *> &liveRunners()
{
    static QSet<ExternalRunner *> runners;
    return runners;
}

} // namespace

ExternalRunner::ExternalRunner(QObject *parent) : QObject(parent)
{
    if (auto *owner = qobject_cast<QWidget *>(parent))
        owner->installEventFilter(this);
}

ExternalRunner::~ExternalRunner()
{
    stop();
}

bool ExternalRunner::isRunning() const
{
    return m_process != nullptr;
}

bool ExternalRunner::start(const RunRequest &request)
{
    if (m_process)
        return false;

    // Connect to the application that runs now; tests and tools may create more than one in turn.
    static QPointer<QCoreApplication> watchedApp;
    if (QCoreApplication *app = QCoreApplication::instance(); app && watchedApp != app) {
        watchedApp = app;
        connect(app, &QCoreApplication::aboutToQuit, app, &ExternalRunner::stopAll);
    }

    m_result = {};
    m_forced.reset();
    m_process = new QProcess(this);
    m_process->setProgram(request.program);
    m_process->setArguments(request.arguments);
    if (!request.workingFolder.isEmpty())
        m_process->setWorkingDirectory(request.workingFolder);
    if (request.environment)
        m_process->setProcessEnvironment(*request.environment);
    if (!request.outputFile.isEmpty())
        m_process->setStandardOutputFile(request.outputFile,
                                         request.appendOutput ? QIODevice::Append : QIODevice::Truncate);
    // Like a hidden console: nothing to read, so a program waiting for input cannot hang us.
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setChildProcessModifier([] {
        // Own process group, so a kill reaches what the program started; and die with the editor.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });

    connect(m_process, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) {
        complete(m_forced.value_or(status == QProcess::CrashExit ? RunResult::Outcome::Crashed
                                                                 : RunResult::Outcome::Finished));
    });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            complete(RunResult::Outcome::FailedToStart);
    });

    if (request.timeoutMs >= 0) {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this] { terminate(RunResult::Outcome::TimedOut); });
        m_timer->start(request.timeoutMs);
    }

    liveRunners().insert(this);
    m_process->start();
    return true;
}

RunResult ExternalRunner::run(const RunRequest &request)
{
    RunResult result;
    QEventLoop loop;
    // Capture through the signal: the owner, and with it this runner, may go while we wait.
    connect(this, &ExternalRunner::finished, &loop, [&](const RunResult &r) {
        result = r;
        loop.quit();
    });
    if (!start(request)) {
        result.errorString = QStringLiteral("a program is running already");
        return result;
    }
    if (result.outcome == RunResult::Outcome::NotRun)
        loop.exec();
    return result;
}

void ExternalRunner::stop()
{
    terminate(RunResult::Outcome::Stopped);
}

void ExternalRunner::terminate(RunResult::Outcome outcome)
{
    if (!m_process)
        return;
    m_forced = outcome;
    const qint64 pid = m_process->processId();
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
    m_process->kill();
    // SIGKILL cannot be refused, so this wait is short; it delivers finished() synchronously.
    if (!m_process->waitForFinished(KillWaitMs) && m_process)
        complete(outcome);
}

void ExternalRunner::complete(RunResult::Outcome outcome)
{
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    liveRunners().remove(this);
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }

    m_result.outcome = outcome;
    m_result.exitCode = outcome == RunResult::Outcome::Finished ? process->exitCode() : -1;
    m_result.standardOutput = process->readAllStandardOutput();
    m_result.standardError = process->readAllStandardError();
    if (outcome != RunResult::Outcome::Finished)
        m_result.errorString = process->errorString();
    process->disconnect(this);
    process->deleteLater();
    emit finished(m_result);
}

void ExternalRunner::stopAll()
{
    const auto runners = liveRunners();
    for (ExternalRunner *runner : runners)
        runner->stop();
}

bool ExternalRunner::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close && watched == parent()) {
        // Look once the close is done: a close the owner refused leaves the run alone.
        QPointer<QWidget> owner = static_cast<QWidget *>(watched);
        QTimer::singleShot(0, this, [this, owner] {
            if (!owner || !owner->isVisible())
                stop();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillon
