#include "app/jump_scroll.h"

#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace quillon {

void scrollAfterJump(Editor &editor)
{
    QsciScintilla *view = editor.view();
    const int visibleRows = std::max(1, int(view->SendScintilla(QsciScintilla::SCI_LINESONSCREEN)));
    const int row = editor.caretRow();
    editor.setTopRow(editor.rowCount() > visibleRows ? std::max(0, row - visibleRows / 4) : 0);
    if (editor.wrapMode() == Editor::WrapMode::None) {
        const int visibleColumns = std::max(1, view->viewport()->width() / std::max(1, editor.columnWidth()));
        const int column = editor.caretColumn();
        editor.setTopColumn(column > visibleColumns ? column - visibleColumns / 2 : 0);
    }
}

} // namespace quillon
