#pragma once

// The wrap width and scroll bars of an editor as its window is resized. Pure logic.
namespace quillon {

// Wrapping at the window edge: the columns that fit beside the left bar, half a column of slack
// and the vertical scroll bar when one shows. Never below 1, however narrow the window.
int windowEdgeWrapColumns(int editorWidth, int leftBarWidth, int columnWidth, int verticalScrollBarWidth);

enum class WrapKind { None, WindowEdge, FixedWidth };

struct ScrollBars {
    bool horizontal = false;
    bool vertical = false;
    friend bool operator==(const ScrollBars &, const ScrollBars &) = default;
};

// rows / visibleRows: text rows and the rows that fit; visibleColumns: columns that fit.
ScrollBars scrollBarsFor(WrapKind wrap, int rows, int visibleRows, int wrapColumns, int visibleColumns);

} // namespace quillon
