#include "windows/mdi_child.h"

#include "windows/document_mode.h"
#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillon {

namespace {

QToolButton *addButton(QToolBar *bar, const char *name, const QString &caption, bool checkable = false)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

} // namespace

TMDIChild::TMDIChild(DocId id, QWidget *parent) : QMdiSubWindow(parent), m_id(id)
{
    setObjectName(QStringLiteral("MDIChild"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *body = new QWidget(this);
    m_layout = new QVBoxLayout(body);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_pcl = new QStackedWidget(body);
    m_pcl->setObjectName(QStringLiteral("pcl"));
    m_tbsEdit = new QWidget(m_pcl);
    m_tbsEdit->setObjectName(QStringLiteral("tbsEdit"));
    auto *editLayout = new QVBoxLayout(m_tbsEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(m_tbsEdit);
    m_splitter->setHandleWidth(2);
    m_splitter->setChildrenCollapsible(false);
    editLayout->addWidget(m_splitter);
    m_editor = new Editor(m_splitter);
    m_editor->setObjectName(QStringLiteral("Editor1"));
    m_splitter->addWidget(m_editor);
    watch(m_editor);

    // The preview issue fills this sheet with the browser and its toolbar.
    m_tbswb = new QWidget(m_pcl);
    m_tbswb->setObjectName(QStringLiteral("tbswb"));
    m_tbswb->setWindowTitle(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    new QVBoxLayout(m_tbswb);
    m_pcl->addWidget(m_tbsEdit);
    m_pcl->addWidget(m_tbswb);
    m_layout->addWidget(m_pcl, 1);

    // The lint pane's place; the lint runner fills it.
    m_tbtlint = new QFrame(body);
    m_tbtlint->setObjectName(QStringLiteral("tbtlint"));
    m_tbtlint->setFrameStyle(QFrame::StyledPanel);
    new QVBoxLayout(m_tbtlint);
    m_tbtlint->hide();
    m_layout->addWidget(m_tbtlint);

    m_tabHTML = new QToolBar(body);
    m_tabHTML->setObjectName(QStringLiteral("tabHTML"));
    m_tabHTML->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addButton(m_tabHTML, "btnHTMLMode", QStringLiteral("HTML編集"), true)->setChecked(true);
    addButton(m_tabHTML, "btnPrevMode", QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"), true);
    addButton(m_tabHTML, "btnSelPrevMode", QStringLiteral("選択ﾌﾟﾚﾋﾞｭｰ"), true)->setEnabled(false);
    m_tabHTML->addSeparator();
    addButton(m_tabHTML, "btnlint", QStringLiteral("HTML文法検証"));
    addButton(m_tabHTML, "btnCommandLine", QStringLiteral("..."));
    m_tabHTML->addSeparator();
    addButton(m_tabHTML, "subFTP", QStringLiteral("ﾌｧｲﾙをFTP転送"));
    m_pnlColor = new QFrame(m_tabHTML);
    m_pnlColor->setObjectName(QStringLiteral("pnlColor"));
    m_pnlColor->setFrameStyle(QFrame::Box);
    m_pnlColor->setFixedSize(40, 16);
    m_tabHTML->addWidget(m_pnlColor);
    m_layout->addWidget(m_tabHTML);

    setWidget(body);

    // The system menu's Close carries Ctrl+F4 and Ctrl+W, which makes the main window's Ctrl+W
    // ambiguous; closing goes through the main window's command.
    if (QMenu *menu = systemMenu())
        for (QAction *action : menu->actions())
            if (action->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
                action->setShortcuts(QList<QKeySequence>{});
}

TMDIChild::~TMDIChild() = default;

void TMDIChild::setIdentity(const QString &path, bool isNew)
{
    m_path = path;
    m_isNew = isNew;
    updateCaption();
}

bool TMDIChild::isPreviewShown() const
{
    return m_pcl->currentIndex() == 1;
}

void TMDIChild::showPreviewSheet(bool on)
{
    m_pcl->setCurrentIndex(on ? 1 : 0);
    updateCaption();
}

void TMDIChild::updateCaption()
{
    setWindowTitle(isPreviewShown() ? u'*' + m_path : m_path);
}

Editor *TMDIChild::activeEditor() const
{
    return m_split && m_splitFocused ? m_split : m_editor;
}

Editor *TMDIChild::BeginSplit(bool vertical)
{
    if (m_split) {
        delete m_split;
        m_split = nullptr;
        m_splitFocused = false;
        return nullptr;
    }
    m_splitter->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
    m_split = new Editor(m_splitter);
    m_split->setObjectName(QStringLiteral("SplitEditor"));
    m_split->showDocumentOf(*m_editor);
    m_splitter->insertWidget(0, m_split);
    const int whole = vertical ? m_splitter->width() : m_splitter->height();
    m_splitter->setSizes({whole / 2, whole - whole / 2});
    watch(m_split);
    emit splitEditorCreated(m_split);
    return m_split;
}

void TMDIChild::setHtmlBarOnTop(bool top)
{
    m_layout->removeWidget(m_tabHTML);
    if (top)
        m_layout->insertWidget(0, m_tabHTML);
    else
        m_layout->addWidget(m_tabHTML);
}

void TMDIChild::applyLook(const ModeLook &look, bool colorPanelAllowed)
{
    m_tabHTML->setVisible(look.htmlBar);
    if (look.level == 3)
        return; // the preview keeps the bar as it was, with the check button off
    m_pcl->setCurrentIndex(0);
    updateCaption();
    button("btnHTMLMode")->setText(look.htmlModeCaption);
    button("btnHTMLMode")->setChecked(true);
    button("btnPrevMode")->setChecked(false);
    button("btnSelPrevMode")->setChecked(false);
    QToolButton *check = button("btnlint");
    check->setText(look.checkCaption);
    setBarItemVisible(check, look.checkVisible);
    check->setEnabled(true);
    setBarItemVisible(button("btnCommandLine"), look.commandLineVisible);
    button("btnPrevMode")->setEnabled(look.previewButtons);
    button("btnSelPrevMode")->setEnabled(look.previewButtons && m_editor->hasSelection() && fileType != QLatin1String("css"));
    setBarItemVisible(m_pnlColor, look.colorPanel && colorPanelAllowed);
}

void TMDIChild::setBarItemVisible(QWidget *item, bool visible)
{
    // A widget on a toolbar is shown and hidden through its action.
    for (QAction *action : m_tabHTML->actions())
        if (m_tabHTML->widgetForAction(action) == item)
            action->setVisible(visible);
}

bool TMDIChild::isBarItemVisible(QWidget *item) const
{
    for (QAction *action : m_tabHTML->actions())
        if (m_tabHTML->widgetForAction(action) == item)
            return action->isVisible();
    return false;
}

QToolButton *TMDIChild::button(const char *objectName) const
{
    return m_tabHTML->findChild<QToolButton *>(QString::fromLatin1(objectName));
}

void TMDIChild::closeEvent(QCloseEvent *event)
{
    if (closeQuery && !closeQuery(*this)) {
        event->ignore();
        return;
    }
    if (closed)
        closed(*this);
    QMdiSubWindow::closeEvent(event);
}

void TMDIChild::watch(Editor *editor)
{
    editor->view()->installEventFilter(this);
    editor->view()->viewport()->installEventFilter(this);
}

bool TMDIChild::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (m_split && watched == m_split->view())
            m_splitFocused = true;
        else if (watched == m_editor->view())
            m_splitFocused = false;
    } else if (event->type() == QEvent::Wheel) {
        // Scrolls the active editor by the set number of lines per notch, not the control's own step.
        auto *wheel = static_cast<QWheelEvent *>(event);
        m_wheelRemainder += wheel->angleDelta().y();
        const int notches = m_wheelRemainder / 120;
        m_wheelRemainder -= notches * 120;
        if (notches != 0) {
            const int lines = -notches * wheelLines;
            activeEditor()->view()->SendScintilla(QsciScintillaBase::SCI_LINESCROLL, 0L, long(lines));
            emit wheelScrolled(lines);
        }
        return true;
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace quillon
