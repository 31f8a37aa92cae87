// The editor's document shell and crash safety as the program composes them, with a keyboard:
// opens the file given, starts a new document, types into both through key events, waits until
// both recovery snapshots are on disk, prints "ready" and runs on until it is killed or ended by
// a signal. Tests kill it to check that nothing typed is lost.
#include <QAction>

#include "app/crash_safety.h"
#include "app/document_shell.h"
#include "app/main_form.h"
#include "app/shell_steps.h"
#include "editor/editor.h"
#include "platform/app_paths.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>

using namespace quillon;

namespace {

// Key presses as a keyboard sends them: ASCII with its key code, anything else with its text only
// (what an input method's direct input gives).
void type(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        const int key = ch.unicode() < 0x80 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString typed = QString::fromUtf8(argv[2]);
    const AppPaths &paths = AppPaths::current();
    paths.ensureRuntimeFolder();
    Settings settings;
    ShellContext context{paths, &Prompter::current(), &StatusNotes::instance(), nullptr, nullptr, &settings};
    TMainForm form(context);
    InstallShellSteps(form);
    DocumentShell documents(form);
    CrashSafety safety(form, documents);
    QString error;
    if (!form.FormCreate(&error))
        return 3;
    form.show();
    form.tmrSetMainTimer();

    documents.opener().FileOpen(file);
    const DocId saved = documents.windows().find(file);
    const DocId fresh = documents.windows().CreateNewDocument(QStringLiteral("HTML"));
    for (DocId doc : {saved, fresh}) {
        TMDIChild *c = documents.windows().child(doc);
        if (!c)
            return 4;
        type(c->Editor1()->view(), typed);
    }
    const QString folder = paths.dataFolder() + QStringLiteral("recovery");
    auto *poll = new QTimer(&app);
    QObject::connect(poll, &QTimer::timeout, &app, [poll, folder] {
        if (QDir(folder).entryList({QStringLiteral("*.snap")}, QDir::Files).size() == 2) {
            poll->stop();
            std::puts("ready");
            std::fflush(stdout);
        }
    });
    poll->start(100);
    return app.exec();
}
