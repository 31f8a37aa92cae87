#include "windows/document_tabs.h"

#include "windows/action_state.h"
#include "windows/document_windows.h"
#include "windows/file_tab_bar.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "windows/paint_lock.h"
#include "settings/property_store.h"
#include "settings/settings.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>

namespace quillon {

DocumentTabs::DocumentTabs(MainWindowHost &form, DocumentWindows &windows)
    : m_form(form), m_windows(windows), m_tabs(form.fileTabs())
{
    m_tabs.mayCloseByClicks = [this] { return settingsOf(m_form).chkDblClickClose && m_windows.MDICheck(); };
    connect(&m_tabs, &FileTabBar::documentSelected, this, [this](DocId doc) {
        PaintLock lock(&m_form.mdiArea(), settingsOf(m_form).chkFileTabLock);
        m_windows.focus(doc);
        setEnabledIfPresent(m_form.actions(), "actSave", m_windows.isModified(doc));
    });
    connect(&m_tabs, &FileTabBar::closeActiveRequested, this,
            [this] { triggerIfPresent(m_form.actions(), "actWindowClose"); });
    connect(&m_tabs, &FileTabBar::documentMoved, this, &DocumentTabs::onMoved);
    connect(&m_tabs, &FileTabBar::menuRequested, this, &DocumentTabs::showMenu);
    registerActions();
}

void DocumentTabs::loadProps(const PropertyStore &store)
{
    m_tabs.loadProps(store);
    ActionRegistry &actions = m_form.actions();
    if (QAction *icons = actions.find(QStringLiteral("actTabIcon")))
        icons->setChecked(m_tabs.iconsShown());
    const std::pair<const char *, FileTabBar::Style> styles[] = {{"actTabstyle_TAB", FileTabBar::Style::Tabs},
                                                                 {"actTabstyle_BUTTON", FileTabBar::Style::Buttons},
                                                                 {"actTabstyle_FLATBUTTON", FileTabBar::Style::FlatButtons}};
    for (const auto &[name, style] : styles)
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            action->setChecked(m_tabs.tabStyle() == style);
}

void DocumentTabs::saveProps(PropertyStore &store) const
{
    m_tabs.saveProps(store);
}

void DocumentTabs::onMoved(int from, int to)
{
    m_windows.moveInOrder(from, to);
}

void DocumentTabs::swapTab(int direction)
{
    DocId doc = m_tabs.menuDocument();
    if (!m_windows.child(doc))
        doc = m_windows.activeDocument();
    const int index = m_tabs.indexOf(doc);
    const int other = index + direction;
    if (index < 0 || other < 0 || other >= m_tabs.count())
        return;
    const DocId active = m_windows.activeDocument();
    m_tabs.moveTab(index, other); // reports documentMoved, which moves the list entry
    if (active)
        m_tabs.selectDocument(active);
}

void DocumentTabs::moveFocus(int direction)
{
    const QList<DocId> order = m_windows.documents();
    if (!m_windows.MDICheck() || order.isEmpty())
        return;
    const qsizetype index = order.indexOf(m_windows.activeDocument());
    const qsizetype n = order.size();
    const DocId next = order.at(((index + direction) % n + n) % n);
    PaintLock lock(&m_form.mdiArea(), true);
    m_windows.focus(next);
}

void DocumentTabs::showMenu(DocId doc, const QPoint &globalPos)
{
    const int index = m_tabs.indexOf(doc);
    if (index < 0)
        return;
    QMenu menu;
    menu.setObjectName(QStringLiteral("TBPopFiles"));
    QAction *close = menu.addAction(QStringLiteral("「") + m_tabs.tabText(index) + QStringLiteral("」を閉じる"));
    close->setObjectName(QStringLiteral("mnuTabClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    close->setStatusTip(m_tabs.tabToolTip(index));
    close->setToolTip(m_tabs.tabToolTip(index));
    connect(close, &QAction::triggered, this, [this, doc] {
        if (TMDIChild *c = m_windows.child(doc))
            c->close();
    });
    ActionRegistry &actions = m_form.actions();
    for (const char *name : {"actWindowCloseAll", "actWindowCloseNoActive", "actTabLeft", "actTabRight"})
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            menu.addAction(action);
    menu.exec(globalPos);
}

void DocumentTabs::refresh(TMDIChild &c)
{
    const int index = m_tabs.indexOf(c.id());
    if (index >= 0)
        m_tabs.setDocument(index, c.id(), c.path(), GetIconIndex(c.fileType, m_windows.fileTypeRules()));
}

void DocumentTabs::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const QString &caption, int tag, auto slot) {
        QAction *action = actions.add(QString::fromLatin1(name), caption, tag);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actTabLeft", QStringLiteral("ﾀﾌﾞをひとつ左へ移動"), 1, [this] { swapTab(-1); });
    add("actTabRight", QStringLiteral("ﾀﾌﾞをひとつ右へ移動"), 1, [this] { swapTab(+1); });
    add("actTabMoveLeft", QStringLiteral("ﾀﾌﾞを左へﾌｫｰｶｽ(&L)"), 1, [this] { moveFocus(-1); });
    add("actTabMoveRight", QStringLiteral("ﾀﾌﾞを右へﾌｫｰｶｽ(&R)"), 1, [this] { moveFocus(+1); });

    // Tab styles (a radio group) and tab images; kept in main.ini.
    auto *styles = new QActionGroup(this);
    const std::tuple<const char *, const char *, FileTabBar::Style> styleActions[] = {
        {"actTabstyle_TAB", "ﾉｰﾏﾙﾀﾌﾞ(&N)", FileTabBar::Style::Tabs},
        {"actTabstyle_BUTTON", "ﾎﾞﾀﾝ(&B)", FileTabBar::Style::Buttons},
        {"actTabstyle_FLATBUTTON", "ﾌﾗｯﾄﾎﾞﾀﾝ(&F)", FileTabBar::Style::FlatButtons},
    };
    for (const auto &[name, caption, style] : styleActions) {
        const FileTabBar::Style s = style;
        QAction *action = add(name, QString::fromUtf8(caption), 0, [this, s] { m_tabs.setTabStyle(s); });
        action->setCheckable(true);
        action->setChecked(m_tabs.tabStyle() == s);
        styles->addAction(action);
    }
    QAction *icons = add("actTabIcon", QStringLiteral("ﾀﾌﾞにｱｲｺﾝを付ける(&D)"), 0, [this](bool on) { m_tabs.setIconsShown(on); });
    icons->setCheckable(true);
    icons->setChecked(m_tabs.iconsShown());
}

} // namespace quillon
