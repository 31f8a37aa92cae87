// A small stand-in for the editor's start-up, driven by the single-instance and runner tests.
//
// Default mode: claim the instance like the program entry does. The first start prints
// "primary" and appends "open <path>" and "raise" to $QUILLON_PROBE_RECORD for every hand-over;
// later starts hand over their first argument (made absolute) and end.
// Exit codes: 0 handed over or nothing to do, 1 hand-over failed, 2 no single-instance service.
//
// QUILLON_PROBE_MODE=runner-exit: start a long child through ExternalRunner, quit the
// application once the child runs, and print the runner's outcome seen after the event loop.
#include "platform/app_paths.h"
#include "platform/command_line.h"
#include "platform/external_runner.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <QTimer>

#include <cstdio>

using namespace quillon;

namespace {

int runnerExit(QCoreApplication &app, const QString &pidFile)
{
    ExternalRunner runner;
    runner.start(RunRequest(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$1\"; exec sleep 60"),
                                                        QStringLiteral("sh"), pidFile}));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (QFileInfo(pidFile).size() > 0)
            app.quit();
    });
    poll.start(20);
    app.exec();
    std::printf("%s\n", runner.result().outcome == RunResult::Outcome::Stopped ? "stopped" : "alive");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QStringList args = app.arguments().mid(1);
    if (env.value(QStringLiteral("QUILLON_PROBE_MODE")) == QLatin1String("runner-exit"))
        return runnerExit(app, args.value(0));

    const AppPaths paths = AppPaths::resolve(QCoreApplication::applicationDirPath(), env);
    if (!paths.ensureRuntimeFolder())
        return 2;
    SingleInstance instance(paths.runtimeFolder());
    switch (instance.claim()) {
    case SingleInstance::Role::Failed:
        return 2;
    case SingleInstance::Role::Secondary:
        if (args.isEmpty())
            return 0; // nothing to hand over: end without a word to the running instance
        return instance.handOver(absoluteArgument(args.first(), QDir::currentPath())) ? 0 : 1;
    case SingleInstance::Role::Primary:
        break;
    }

    QFile record(env.value(QStringLiteral("QUILLON_PROBE_RECORD")));
    if (!record.open(QIODevice::Append))
        return 2;
    QObject::connect(&instance, &SingleInstance::pathReceived, [&](const QString &path) {
        // Opening a file takes a while; the sender must still wait for it.
        QThread::msleep(300);
        record.write("open " + path.toUtf8() + '\n');
        record.flush();
    });
    QObject::connect(&instance, &SingleInstance::raiseRequested, [&] {
        record.write("raise\n");
        record.flush();
    });
    std::printf("primary\n");
    std::fflush(stdout);
    return app.exec();
}
