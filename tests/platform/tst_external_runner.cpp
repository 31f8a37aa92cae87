// Outside programs: argument vectors, captured output, time-out and every way a run is killed.
#include "platform/command_line.h"
#include "platform/external_runner.h"
#include "platform/temp_names.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;
using quillon::test::HangGuardMs;
using Outcome = RunResult::Outcome;

Q_DECLARE_METATYPE(quillon::RunRequest)

namespace {


RunRequest sh(const QString &script, const QStringList &extra = {})
{
    return RunRequest(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), script, QStringLiteral("sh")} + extra);
}

// True once pid is gone or only a zombie waiting for a reaper that is not us.
bool processGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

class RefusingWidget : public QWidget {
public:
    bool refuse = true;
protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

} // namespace

class TestExternalRunner : public QObject {
    Q_OBJECT
private slots:
    void capturesOutputAndStatus_data()
    {
        QTest::addColumn<RunRequest>("request");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");

        QTest::newRow("success") << sh(QStringLiteral("printf 'out'; printf 'err' >&2")) << int(Outcome::Finished) << 0
                                 << QByteArray("out") << QByteArray("err");
        QTest::newRow("exit code") << sh(QStringLiteral("echo bad >&2; exit 3")) << int(Outcome::Finished) << 3
                                   << QByteArray() << QByteArray("bad\n");
        QTest::newRow("crash") << sh(QStringLiteral("printf partial; kill -SEGV $$")) << int(Outcome::Crashed) << -1
                               << QByteArray("partial") << QByteArray();
        QTest::newRow("missing program") << RunRequest(QStringLiteral("/nonexistent/tool"), {})
                                         << int(Outcome::FailedToStart) << -1 << QByteArray() << QByteArray();
        QTest::newRow("stdin is empty, not a pipe left open") << sh(QStringLiteral("cat; echo done"))
                                                              << int(Outcome::Finished) << 0 << QByteArray("done\n")
                                                              << QByteArray();
    }

    void capturesOutputAndStatus()
    {
        QFETCH(RunRequest, request);
        QFETCH(int, outcome);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        request.timeoutMs = HangGuardMs;
        ExternalRunner runner;
        const RunResult r = runner.run(request);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.standardOutput, out);
        QCOMPARE(r.standardError, err);
        QCOMPARE(r.succeeded(), outcome == int(Outcome::Finished) && exitCode == 0);
        QVERIFY(!runner.isRunning());
    }

    void templateValuesNeverReachAShell()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath(QStringLiteral("pwned"));
        const QString hostile = QStringLiteral("a b; touch %1 $(touch %1) `touch %1`").arg(marker);
        QStringList args;
        QVERIFY(expandCommandTemplate(QStringLiteral("perl -e \"print join('|', @ARGV)\" -- --in=%f %f"),
                                      {{QStringLiteral("%f"), hostile}}, &args));
        ExternalRunner runner;
        RunRequest req(args.first(), args.mid(1));
        req.timeoutMs = HangGuardMs;
        const RunResult r = runner.run(req);
        QVERIFY(r.succeeded());
        QCOMPARE(QString::fromUtf8(r.standardOutput), QStringLiteral("--in=") + hostile + u'|' + hostile);
        QVERIFY(!QFileInfo::exists(marker));
    }

    void workingFolderEnvironmentAndOutputFile()
    {
        QTemporaryDir dir;
        QProcessEnvironment env;
        env.insert(QStringLiteral("QX"), QStringLiteral("値"));
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        const QString out = dir.filePath(QStringLiteral("out.txt"));

        RunRequest req = sh(QStringLiteral("pwd; printf '%s\\n' \"$QX\"; echo note >&2"));
        req.workingFolder = dir.path();
        req.environment = env;
        req.outputFile = out;
        ExternalRunner runner;
        RunResult r = runner.run(req);
        QVERIFY(r.succeeded());
        QVERIFY(r.standardOutput.isEmpty()); // went to the file
        QCOMPARE(r.standardError, QByteArray("note\n"));
        const QByteArray first = QDir(dir.path()).canonicalPath().toUtf8() + "\n値\n";

        auto content = [&] {
            QFile f(out);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
        };
        QCOMPARE(content(), first);
        req.appendOutput = true; // ">>"
        QVERIFY(runner.run(req).succeeded());
        QCOMPARE(content(), first + first);
        req.appendOutput = false; // ">"
        QVERIFY(runner.run(req).succeeded());
        QCOMPARE(content(), first);
    }

    void timeOutKillsTheWholeGroup()
    {
        ExternalRunner runner;
        RunRequest req = sh(QStringLiteral("sleep 60 & echo $!; wait"));
        req.timeoutMs = 300;
        const RunResult r = runner.run(req);
        QCOMPARE(int(r.outcome), int(Outcome::TimedOut));
        const qint64 helper = r.standardOutput.trimmed().toLongLong();
        QVERIFY(helper > 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(helper), HangGuardMs);
    }

    void stopWhileTheUiWaits()
    {
        ExternalRunner runner;
        // The timer can only fire if run() keeps the event loop going.
        QTimer::singleShot(100, &runner, &ExternalRunner::stop);
        const RunResult r = runner.run(sh(QStringLiteral("exec sleep 60")));
        QCOMPARE(int(r.outcome), int(Outcome::Stopped));
        QVERIFY(!r.succeeded());
    }

    void asynchronousStartReportsFinished()
    {
        ExternalRunner runner;
        QSignalSpy finished(&runner, &ExternalRunner::finished);
        QVERIFY(runner.start(sh(QStringLiteral("exec sleep 60"))));
        QVERIFY(runner.isRunning());
        QVERIFY(!runner.start(sh(QStringLiteral("true")))); // one run at a time
        runner.stop();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(int(finished.at(0).at(0).value<RunResult>().outcome), int(Outcome::Stopped));

        QVERIFY(runner.start(sh(QStringLiteral("echo again"))));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, HangGuardMs);
        QCOMPARE(finished.at(1).at(0).value<RunResult>().standardOutput, QByteArray("again\n"));
    }

    void ownerCloseAndDestructionKill()
    {
        RefusingWidget owner;
        owner.show();
        auto *runner = new ExternalRunner(&owner);
        QVERIFY(runner->start(sh(QStringLiteral("exec sleep 60"))));

        QVERIFY(!owner.close()); // a refused close leaves the run alone
        QTest::qWait(50);
        QVERIFY(runner->isRunning());
        owner.refuse = false;
        QVERIFY(owner.close());
        QTRY_VERIFY_WITH_TIMEOUT(!runner->isRunning(), HangGuardMs);
        QCOMPARE(int(runner->result().outcome), int(Outcome::Stopped));

        // Destruction of the owner kills too.
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        auto *parent = new QObject;
        auto *child = new ExternalRunner(parent);
        QVERIFY(child->start(sh(QStringLiteral("echo $$ > \"$1\"; exec sleep 60"), {pidFile})));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pidFile).size() > 0, HangGuardMs);
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const qint64 sleeper = f.readAll().trimmed().toLongLong();
        delete parent;
        QTRY_VERIFY_WITH_TIMEOUT(processGone(sleeper), HangGuardMs);
    }

    void applicationExitKills()
    {
        QTemporaryDir dir;
        const QString pidFile = dir.filePath(QStringLiteral("pid"));
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLON_PROBE_MODE"), QStringLiteral("runner-exit"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(QUILLON_INSTANCE_PROBE), {pidFile});
        QVERIFY(probe.waitForFinished(HangGuardMs));
        QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("stopped"));
        QFile f(pidFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QTRY_VERIFY_WITH_TIMEOUT(processGone(f.readAll().trimmed().toLongLong()), HangGuardMs);
    }

    void tempFilesAreUniqueAndPrivate()
    {
        QTemporaryDir dir;
        const QString a = createTempFile(dir.path(), QStringLiteral("preview-"), QStringLiteral(".html"));
        const QString b = createTempFile(dir.path(), QStringLiteral("preview-"), QStringLiteral(".html"));
        QVERIFY(!a.isEmpty() && !b.isEmpty() && a != b);
        QVERIFY(a.endsWith(QStringLiteral(".html")) && QFileInfo(a).fileName().startsWith(QStringLiteral("preview-")));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(a).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));
        QVERIFY(createTempFile(dir.filePath(QStringLiteral("missing")), QStringLiteral("x")).isEmpty());
    }
};

QUILLON_TEST(TestExternalRunner)
#include "tst_external_runner.moc"
