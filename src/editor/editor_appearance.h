#pragma once

// One place that gives an editor what the settings show: the text properties (ruler, line
// counter, margins, marks, selection colours, tab width) and the tab and full-width space marks.
// Every editor goes through it after its colouring, since installing a lexer resets the
// control's styles.
#include "settings/color.h"
#include "settings/editor_props.h"

namespace quillon {

class Editor;

struct EditorMarks {
    bool tabs = false;
    Color tabColor{0x808080};
    bool fullWidthSpaces = false;
    Color spaceColor{0x808080};
};

void applyEditorProps(Editor &editor, const EditorProps &props, const EditorMarks &marks);

// The representation of a CR LF line end while line-end marks are shown.
inline constexpr char ReturnMark[] = "\xE2\x86\xB5"; // ↵

} // namespace quillon
