#pragma once

// The document windows, the window commands and the simple opener, plugged into the main window:
// the Window menu, the tab style in main.ini and the state without documents.
#include "app/document_windows.h"
#include "app/window_commands.h"
#include "app/window_file_opener.h"

namespace quillon {

class TMainForm;

class DocumentShell {
public:
    explicit DocumentShell(TMainForm &form);

    DocumentWindows &windows() { return m_windows; }
    WindowCommands &commands() { return m_commands; }
    DocumentOpener &opener() { return m_opener; }

private:
    void buildMenus();
    void installSteps();

    TMainForm &m_form;
    DocumentWindows m_windows;
    WindowCommands m_commands;
    WindowFileOpener m_opener;
};

} // namespace quillon
