#pragma once

#include "windows/document_registry.h"
#include "windows/main_window_host.h"
#include "app/exit_sequence.h"
#include "app/startup_steps.h"
#include "platform/action_registry.h"
#include "platform/app_paths.h"
#include "settings/property_store.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class QLineEdit;
class QMdiArea;
class QMenu;

namespace quillon {

class DocumentOpener;
class FileTabBar;
struct Settings;
class Prompter;
class StatusNotes;
class StatusPanels;

// The steps run when the main window closes, after the questions about unsaved documents.
enum class FinalStep { SaveWindow = 1, CloseGrep = 2, MainIni = 3, TempFiles = 4, SaveProps = 5, SaveCabinet = 6, EndSplit = 7, Recovery = 8 };


class TMainForm : public QMainWindow, public MainWindowHost {
    Q_OBJECT
public:
    explicit TMainForm(const ShellContext &context, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Steps that features add at their place in the start-up and exit order.
    StepList<CreateStep> &createSteps() { return m_createSteps; }
    StepList<MainSetupStep> &mainSetupSteps() { return m_mainSetupSteps; }
    StepList<FinalStep> &finalSteps() { return m_finalSteps; }
    ExitSequence::Hooks &exitHooks() { return m_exitHooks; }

    // Main-window creation; false (with a message) when the program cannot go on.
    bool FormCreate(QString *error);
    // The deferred main set-up; runs exactly once however often it is called.
    void tmrSetMainTimer();
    bool mainSetupDone() const { return m_mainSetupDone; }
    // Arms the 1 ms timer that runs the main set-up once the event loop runs.
    void startSetMainTimer() { m_tmrSetMain.start(); }

    // The state without documents.
    void Initialize() override;
    void HTMLMenu(bool visible) override;
    // SetMainMenu with what follows the level: the quick-search box and the bookmark menus.
    void applyLevel(int level) override;

    QMainWindow &mainWindow() override { return *this; }
    ActionRegistry &actions() override { return m_actions; }
    StatusPanels &statusPanels() override { return *m_panels; }
    QMdiArea &mdiArea() override { return *m_mdiArea; }
    FileTabBar &fileTabs() override { return *m_files1; }
    // "main.ini" (ispMain): read while the window is created, written at exit.
    PropertyStore &mainProps() override { return m_mainProps; }
    // The document windows, once they exist (the exit questions walk them).
    void setDocumentRegistry(DocumentRegistry *documents) { m_context.documents = documents; }
    void setDocumentOpener(DocumentOpener *opener) { m_context.opener = opener; }
    const ShellContext &context() const override { return m_context; }
    QMenu *menu(const QString &objectName) const override;

    // Read at exit: the user wants the open documents back at the next start.
    void setRestoreOnNextStart(bool on) { m_restoreOnNextStart = on; }
    bool lintRunning = false;
    bool isRestoring() const override { return m_restoring; }
    void setRestoring(bool on) override { m_restoring = on; }

    // The end on SIGTERM or SIGHUP: no questions; the session is written and the final steps run,
    // then the event loops end (a question that is open is left unanswered).
    void closeWithoutQuestions();

    // Opens files dropped on the window or handed over by a second start, through the busy gate.
    void openLater(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildMenus();
    bool FormClose();

    ShellContext m_context;
    ActionRegistry m_actions;
    StepList<CreateStep> m_createSteps;
    StepList<MainSetupStep> m_mainSetupSteps;
    StepList<FinalStep> m_finalSteps;
    ExitSequence::Hooks m_exitHooks;
    QMdiArea *m_mdiArea = nullptr;
    FileTabBar *m_files1 = nullptr;
    PropertyStore m_mainProps;
    StatusPanels *m_panels = nullptr;
    QLineEdit *m_txtSearchValue = nullptr;
    QList<QMenu *> m_htmlMenus;
    QTimer m_tmrSetMain;
    bool m_mainSetupDone = false;
    bool m_restoreOnNextStart = false;
    bool m_restoring = false;
};

} // namespace quillon
