#pragma once

// A menu as a tree of command names: the editor's pop-up menu and its built-in default. A node's
// text is a command name, "-" for a separator, or the caption of a submenu holding its children.
#include <QList>
#include <QString>

namespace quillon {

struct MenuTreeNode {
    QString text;
    QList<MenuTreeNode> children;
    friend bool operator==(const MenuTreeNode &, const MenuTreeNode &) = default;
};

// The editor pop-up menu used while no customised one exists.
QList<MenuTreeNode> defaultPopupTree();

} // namespace quillon
