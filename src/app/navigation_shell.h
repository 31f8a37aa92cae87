#pragma once

// Bookmarks, the console command, the mouse jumps and the Help menu's commands in the running
// editor. Their actions are registered here; menus and keys place them by name.
#include "app/bookmark_commands.h"
#include "app/console_command.h"
#include "app/help_commands.h"
#include "app/mouse_jumps.h"

namespace quillon {

class DocumentShell;
class TMainForm;

class NavigationShell {
public:
    NavigationShell(TMainForm &form, DocumentShell &documents);

    BookmarkCommands &bookmarks() { return *m_bookmarks; }
    ConsoleCommand &console() { return *m_console; }
    MouseJumps &mouse() { return *m_mouse; }
    HelpCommands &help() { return *m_help; }

private:
    // Owned by the main window (QObject children).
    BookmarkCommands *m_bookmarks;
    ConsoleCommand *m_console;
    MouseJumps *m_mouse;
    HelpCommands *m_help;
};

} // namespace quillon
