#include "app/popup_menu.h"

#include "platform/action_registry.h"

#include <QMenu>

namespace quillon {

namespace {

void fill(QMenu &menu, const QList<MenuTreeNode> &nodes, const ActionRegistry &actions)
{
    bool separatorPending = false;
    auto place = [&] {
        if (separatorPending && !menu.actions().isEmpty())
            menu.addSeparator();
        separatorPending = false;
    };
    for (const MenuTreeNode &node : nodes) {
        if (!node.children.isEmpty()) {
            auto *sub = new QMenu(node.text, &menu);
            fill(*sub, node.children, actions);
            if (sub->actions().isEmpty()) {
                delete sub;
                continue;
            }
            place();
            menu.addMenu(sub);
        } else if (node.text == QLatin1String("-")) {
            separatorPending = true;
        } else if (QAction *action = actions.find(node.text.section(u',', 0, 0))) {
            place();
            menu.addAction(action);
        }
    }
}

} // namespace

void LoadContextMenu(QMenu &menu, const QList<MenuTreeNode> &tree, const ActionRegistry &actions)
{
    menu.clear();
    for (QMenu *old : menu.findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    fill(menu, tree, actions);
}

} // namespace quillon
