#include "app/menu_font.h"

#include "encoding/text_conversions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace quillon {

namespace {

void convertCaption(QAction *action)
{
    if (action->isSeparator())
        return;
    const QString text = action->text();
    const QString wide = HanKanaToZen(text);
    if (wide != text)
        action->setText(wide);
}

} // namespace

void SetMenuFont(QWidget &form)
{
    // A submenu's caption is its menu action's text; the bar's items are menu actions too.
    for (QMenuBar *bar : form.findChildren<QMenuBar *>())
        for (QAction *action : bar->actions())
            convertCaption(action);
    for (QMenu *menu : form.findChildren<QMenu *>()) {
        convertCaption(menu->menuAction());
        for (QAction *action : menu->actions())
            convertCaption(action);
    }
}

} // namespace quillon
