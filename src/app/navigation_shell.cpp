#include "app/navigation_shell.h"

#include "app/document_shell.h"
#include "app/main_form.h"

namespace quillon {

NavigationShell::NavigationShell(TMainForm &form, DocumentShell &documents)
    : m_bookmarks(new BookmarkCommands(form, documents.windows())),
      m_console(new ConsoleCommand(form, documents.windows())),
      m_mouse(new MouseJumps(form, documents)),
      m_help(new HelpCommands(form))
{
}

} // namespace quillon
