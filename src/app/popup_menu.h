#pragma once

// Building the editor's pop-up menu TBPop from a menu tree (LoadContextMenu).
#include "settings/menu_tree.h"

#include <QList>

class QMenu;

namespace quillon {

class ActionRegistry;

// Empties menu and fills it from tree: commands by name with their own captions, submenus with
// the node's caption. Names matching no command and submenus left empty are skipped, and so are
// separators that would stand first, last or next to another.
void LoadContextMenu(QMenu &menu, const QList<MenuTreeNode> &tree, const ActionRegistry &actions);

} // namespace quillon
