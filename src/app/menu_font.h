#pragma once

class QWidget;

namespace quillon {

// chkMenuFont_Zenkaku: the captions of every menu of the window, submenus and pop-up menus
// included, with their half-width katakana made full-width. Captions only ever gain width, so
// turning the setting off takes effect at the next start.
void SetMenuFont(QWidget &form);

} // namespace quillon
