#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QTimer;

namespace quillon {

// What to run. The program gets exactly these arguments; no shell ever sees them.
struct RunRequest {
    RunRequest() = default;
    RunRequest(QString program_, QStringList arguments_)
        : program(std::move(program_)), arguments(std::move(arguments_)) {}

    QString program;
    QStringList arguments;
    QString workingFolder;                          // empty: inherit ours
    std::optional<QProcessEnvironment> environment; // empty: inherit ours
    // Stands in for "> file" (truncate) and ">> file" (append); stdout is then not captured.
    QString outputFile;
    bool appendOutput = false;
    int timeoutMs = -1; // negative: no time-out
};

struct RunResult {
    enum class Outcome { NotRun, Finished, Crashed, TimedOut, Stopped, FailedToStart };
    Outcome outcome = Outcome::NotRun;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
    QString errorString;

    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// Runs one outside program at a time. The program gets its own process group, and stop, the
// time-out, the owner's destruction or close, and application exit all kill that whole group,
// so helpers it started go too.
class ExternalRunner : public QObject {
    Q_OBJECT
public:
    // A widget parent is the owner: closing it (for good, not a cancelled close) stops the run.
    explicit ExternalRunner(QObject *parent = nullptr);
    ~ExternalRunner() override;

    // Starts the program and returns at once; finished() follows (already from inside start when the
    // program cannot be started). False, with nothing emitted, when a run is in progress.
    bool start(const RunRequest &request);
    // Runs the program while a local event loop keeps the UI alive, and returns its result.
    RunResult run(const RunRequest &request);

    bool isRunning() const;
    RunResult result() const { return m_result; }

public slots:
    void stop();

signals:
    void finished(const quillon::RunResult &result);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void terminate(RunResult::Outcome outcome);
    void complete(RunResult::Outcome outcome);
    static void stopAll();

    QProcess *m_process = nullptr;
    QTimer *m_timer = nullptr;
    std::optional<RunResult::Outcome> m_forced; // why we killed it, when we did
    RunResult m_result;
};

} // namespace quillon

Q_DECLARE_METATYPE(quillon::RunResult)
