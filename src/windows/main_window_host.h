#pragma once

// What the document windows and the file commands need from the running main window. The main
// window implements it; the layers below it never include the main window itself.
#include "platform/action_registry.h"
#include "platform/app_paths.h"
#include "windows/document_registry.h"

class QMainWindow;
class QMdiArea;
class QMenu;

namespace quillon {

class DocumentOpener;
class FileTabBar;
class PropertyStore;
class Prompter;
class StatusNotes;
class StatusPanels;
struct Settings;

// What the main window is built from. The window composes these; it owns none of their logic.
struct ShellContext {
    AppPaths paths;
    Prompter *prompter = nullptr;
    StatusNotes *notes = nullptr;
    DocumentOpener *opener = nullptr;
    DocumentRegistry *documents = nullptr;
    // The settings read from "setting.ini" while the window is created; read everywhere.
    Settings *settings = nullptr;
};

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    // The top-level window: parent of dialogs, caption, geometry.
    virtual QMainWindow &mainWindow() = 0;
    virtual ActionRegistry &actions() = 0;
    virtual StatusPanels &statusPanels() = 0;
    virtual QMdiArea &mdiArea() = 0;
    virtual FileTabBar &fileTabs() = 0;
    // "main.ini" (ispMain): read while the window is created, written at exit.
    virtual PropertyStore &mainProps() = 0;
    virtual QMenu *menu(const QString &objectName) const = 0;
    virtual const ShellContext &context() const = 0;

    // The state without documents.
    virtual void Initialize() = 0;
    virtual void HTMLMenu(bool visible) = 0;
    // SetMainMenu with what follows the level.
    virtual void applyLevel(int level) = 0;
    // True while the documents of the last session are being reopened.
    virtual bool isRestoring() const = 0;
    virtual void setRestoring(bool on) = 0;
};

// The cached settings of the running program; the defaults when there are none yet.
const Settings &settingsOf(const MainWindowHost &host);

} // namespace quillon
