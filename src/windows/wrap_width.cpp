#include "windows/wrap_width.h"

#include <algorithm>

namespace quillon {

int windowEdgeWrapColumns(int editorWidth, int leftBarWidth, int columnWidth, int verticalScrollBarWidth)
{
    const int column = std::max(columnWidth, 1);
    const int room = editorWidth - leftBarWidth - column / 2 - verticalScrollBarWidth;
    return std::max(room / column, 1);
}

ScrollBars scrollBarsFor(WrapKind wrap, int rows, int visibleRows, int wrapColumns, int visibleColumns)
{
    const bool vertical = rows > visibleRows;
    switch (wrap) {
    case WrapKind::WindowEdge: return {false, vertical};
    case WrapKind::FixedWidth: return {visibleColumns < wrapColumns, vertical};
    case WrapKind::None: return {true, vertical};
    }
    return {true, vertical};
}

} // namespace quillon
