#pragma once

// The texts of status panels 1, 2, 3 and 5 that describe the active document. Pure logic.
#include <QString>

namespace quillon {

// Panel 1: the row from 1, the column as the editor counts it.
QString caretPanelText(int row, int column);
// Panel 2: "N ﾊﾞｲﾄ" or "N 文字"; with a selection "S / N ﾊﾞｲﾄ".
QString sizePanelText(qint64 total, qint64 selected, bool characters);
// Panel 2 in preview: the browser's client size.
QString previewSizePanelText(int width, int height);
// Panel 3.
QString modifiedPanelText(bool modified);
// Panel 3: the modified state, or that the document is read-only.
QString documentStatePanelText(bool modified, bool readOnly);

// Panel 5: half-width input, full-width (input method open) and special character input.
enum class InputMode { Half, Full, Special };
QString inputModeText(InputMode mode);
// A click on panel 5: half opens the input method; full closes it and, in an HTML document,
// switches special character input on; special switches it off.
InputMode nextInputMode(InputMode mode, bool htmlDocument);

} // namespace quillon
