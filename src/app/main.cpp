// Program entry of the editor: single instance, splash, main window, deferred set-up, command line.
#include "app/about_box.h"
#include "app/application_look.h"
#include "app/crash_safety.h"
#include "app/edit_shell.h"
#include "files/auto_save_sound.h"
#include "app/browser_engine_setup.h"
#include "app/grammar_shell.h"
#include "app/insertion_shell.h"
#include "app/main_form.h"
#include "app/navigation_shell.h"
#include "app/recent_history_command.h"
#include "app/document_shell.h"
#include "app/settings_command.h"
#include "app/shell_steps.h"
#include "app/tag_command_shell.h"
#include "app/splash_marker.h"
#include "app/zen_coding_command.h"
#include "platform/app_paths.h"
#include "platform/command_line.h"
#include "platform/prompter.h"
#include "platform/single_instance.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include "quillon_version_marker.h"
#ifdef QUILLON_OPEN_OBSERVER
#include "open_observer.h" // only in the start-up tests' build of the program
#endif

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

using namespace quillon;

int main(int argc, char **argv)
{
    // Keeps the file-version marker in the binary: the updater reads it from the file's bytes.
    version_marker::keepEditorMarker();
    PrepareBrowserEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillon"));
    QApplication::setApplicationVersion(QString::fromLatin1(version_marker::fileVersion));
    InstallToolkitTranslations(app);
    InstallApplicationIcon();
    const QStringList args = app.arguments().mid(1);
    const QString currentFolder = QDir::currentPath() + u'/';

    const AppPaths &paths = AppPaths::current();
    SingleInstance instance(paths.runtimeFolder());
    if (paths.ensureRuntimeFolder() && instance.claim() == SingleInstance::Role::Secondary) {
        // A second start hands over only its first file and ends; without files it ends at once.
        if (!args.isEmpty())
            instance.handOver(absoluteArgument(args.first(), currentFolder));
        return 0;
    }

    QElapsedTimer tick;
    tick.start();
    // Before anything writes into it: a user data folder is seeded from the shipped data only when
    // it is created. A failure here is reported by the main window's creation.
    paths.ensureDataFolder();

    QPointer<TAboutBox> splash;
    if (!SplashSuppressed(paths.dataFolder())) {
        splash = new TAboutBox(paths.dataFolder());
        splash->fadeIn();
    }
    QApplication::setApplicationDisplayName(QStringLiteral("Quillon"));

    StatusNotes &notes = StatusNotes::instance();
    Settings settings;
    ShellContext context{paths, &Prompter::current(), &notes, nullptr, nullptr, &settings};

    if (splash)
        splash->setProgress(QStringLiteral("Creating MainForm..."));
    TMainForm form(context);
    InstallShellSteps(form);
    DocumentShell documents(form);
    CrashSafety crashSafety(form, documents);
    GrammarShell grammar(form, documents);
    InsertionShell insertion(form, documents, grammar);
    EditShell editing(form, documents);
    TagCommandShell tagCommands(form, documents, grammar, insertion);
    RecentHistoryCommand history(form, documents);
    NavigationShell navigation(form, documents);
    ZenCodingCommand zenCoding(form, insertion);
    AutoSaveSound autoSaveSound(paths.dataFolder() + QStringLiteral("autosave.wav"), settings);
    autoSaveSound.attach(documents.autoSave());
    InstallSettingsCommand(form, documents.windows(), [&documents, &form](bool on, int intervalMs) {
        documents.autoSave().configure(on, intervalMs / 60000);
        // Queued: the confirmed settings are cached only after this callback, and the languages,
        // the dialog filter and the recent menu are rebuilt from them.
        QTimer::singleShot(0, &form, [&documents] { documents.SetDialogFilter(); });
    }, [&documents] { return QString::fromUtf8(documents.files().generatedHtmlDocument()); });
    QString error;
    if (!form.FormCreate(&error)) {
        if (splash)
            splash->close();
        Prompter::current().ask(PromptKind::Error, error, Answer::Ok);
        return 1;
    }
    if (splash)
        splash->setProgress(QStringLiteral("Setting..."));

    QObject::connect(&instance, &SingleInstance::pathReceived, &form, &TMainForm::openLater);
    QObject::connect(&instance, &SingleInstance::raiseRequested, &form, [&form] {
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
        form.show();
        form.raise();
        form.activateWindow();
    });

    form.show();
    QString started = QStringLiteral("Starting Time : %1 ms").arg(tick.elapsed());
    if (settings.chkReadStream)
        started += QStringLiteral(" [ StreamReading... ]");
    notes.setText(started);
    notes.startBlank();
    if (splash)
        splash->startFade();

    if (!args.isEmpty())
        form.tmrSetMainTimer();
    else
        form.startSetMainTimer();

#ifdef QUILLON_OPEN_OBSERVER
    testing::observeOpenings(documents.windows());
#endif
    for (const QString &path : commandLineFiles(args, currentFolder))
        documents.opener().FileOpen(path);

    return app.exec();
}
