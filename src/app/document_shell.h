#pragma once

// The document windows, the window commands and the file commands, plugged into the main window:
// the File and Window menus, the tab style in main.ini, the recent files, auto-save, and the
// documents reopened at the next start.
#include "files/auto_save.h"
#include "windows/document_windows.h"
#include "files/file_commands.h"
#include "files/file_open.h"
#include "files/file_watch.h"
#include "files/new_document_commands.h"
#include "files/recent_menu.h"
#include "windows/window_commands.h"
#include "encoding/encoding_choices.h"

namespace quillon {

class TMainForm;

class DocumentShell {
public:
    explicit DocumentShell(TMainForm &form);

    DocumentWindows &windows() { return m_windows; }
    WindowCommands &commands() { return m_commands; }
    FileOpener &opener() { return m_opener; }
    FileCommands &files() { return m_files; }
    RecentMenu &recentMenu() { return m_recent; }
    AutoSave &autoSave() { return m_autoSave; }
    FileWatch &fileWatch() { return m_watch; }
    EncodingChoices &encodingChoices() { return m_choices; }
    NewDocumentCommands &newDocuments() { return m_newDocuments; }
    // The internal filter string of the open and save dialogs.
    QString dialogFilter() const;
    // Reads the registered languages again and rebuilds what follows from them: the file types
    // and the dialog filter, the language tab images and the New sub-menu's language items; then
    // the recent-file menu. At main-window creation and after the settings dialog.
    void SetDialogFilter();

private:
    void buildMenus();
    void installSteps();

    TMainForm &m_form;
    DocumentWindows m_windows;
    WindowCommands m_commands;
    EncodingChoices m_choices;
    FileOpener m_opener;
    RecentMenu m_recent;
    FileCommands m_files;
    NewDocumentCommands m_newDocuments;
    AutoSave m_autoSave;
    // After the file commands: it wraps the save they install.
    FileWatch m_watch;
};

} // namespace quillon
