#include "app/jump_scroll.h"

#include "editor/editor.h"
#include "editor/text_commands.h"

namespace quillon {

void scrollAfterJump(Editor &editor)
{
    const ScrollTarget target = scrollFor(editor.caretRow(), editor.caretColumn(), editor.rowCount(),
                                          editor.visibleRows(), editor.visibleColumns(),
                                          editor.wrapMode() != Editor::WrapMode::None);
    editor.setTopRow(target.topRow);
    editor.setTopColumn(target.leftColumn);
}

} // namespace quillon
