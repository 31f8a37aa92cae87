#pragma once

namespace quillon {

class Editor;

// After a jump: the caret's row a quarter of the visible rows below the top when the text is
// longer than the window, and, without wrapping, its column half a window from the left edge
// when it lies beyond the visible columns.
void scrollAfterJump(Editor &editor);

} // namespace quillon
