#include "app/menu_icons.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace quillon {

namespace {

void showIconsIn(const QList<QAction *> &actions, bool show)
{
    for (QAction *a : actions) {
        a->setIconVisibleInMenu(show);
        if (QMenu *sub = a->menu())
            showIconsIn(sub->actions(), show);
    }
}

} // namespace

void ShowMenuIcons(QMenuBar &bar, bool show)
{
    showIconsIn(bar.actions(), show);
}

} // namespace quillon
