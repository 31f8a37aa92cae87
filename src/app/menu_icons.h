#pragma once

class QMenuBar;

namespace quillon {

// chkMenuIcon: the main menu bar's items, submenus included, shown with or without their icons.
void ShowMenuIcons(QMenuBar &bar, bool show);

} // namespace quillon
