#include "app/edit_shell.h"

#include "app/document_shell.h"
#include "app/main_form.h"
#include "app/popup_menu.h"
#include "editor/editor.h"
#include "settings/settings.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QMenu>
#include <QToolBar>

namespace quillon {

namespace {

// Adds the named items in order: "act…" a command, "mnu…" a submenu found by object name, "-" a
// separator. Names not registered are skipped, so a feature's items appear once it exists;
// separators never stand first, last or twice.
void addItems(QMenu &menu, const QMainWindow &window, const ActionRegistry &actions,
              std::initializer_list<const char *> names, QAction *before = nullptr)
{
    bool separatorPending = false;
    bool added = false;
    auto insert = [&](QAction *item) {
        if (separatorPending && added)
            menu.insertSeparator(before);
        separatorPending = false;
        added = true;
        menu.insertAction(before, item);
    };
    for (const char *name : names) {
        const QString text = QString::fromLatin1(name);
        if (text == QLatin1String("-")) {
            separatorPending = true;
        } else if (text.startsWith(QLatin1String("mnu"))) {
            if (auto *sub = window.findChild<QMenu *>(text))
                insert(sub->menuAction());
        } else if (QAction *action = actions.find(text)) {
            insert(action);
        }
    }
}

// Takes a submenu or command out of the menu it was put into first.
void detach(QMainWindow &window, QAction *item)
{
    for (QMenu *menu : window.findChildren<QMenu *>())
        menu->removeAction(item);
}

} // namespace

EditShell::EditShell(TMainForm &form, DocumentShell &documents)
    : QObject(&form)
    , m_form(form)
    , m_documents(documents)
    , m_commands(new EditCommands(form, documents))
    , m_conversions(new ConversionCommands(form, documents))
    , m_specialChars(new SpecialCharMode(form, documents))
    , m_view(new ViewCommands(form, documents.windows()))
    , m_keys(new ShortcutKeys(form))
    , m_tbPop(new QMenu(&form))
    , m_tbtEdit(form.addToolBar(QStringLiteral("編集")))
{
    m_tbPop->setObjectName(QStringLiteral("TBPop"));
    m_tbtEdit->setObjectName(QStringLiteral("tbtEdit"));
    m_tbtEdit->setVisible(true); // also when made after the window is shown
    for (QToolBar *bar : form.findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
        if (bar->objectName() == QLatin1String("tbtFile") || bar->objectName() == QLatin1String("tbtEdit")
            || bar->objectName() == QLatin1String("tbtSearch"))
            m_view->bindToolbar(*bar);

    connect(&documents.windows(), &DocumentWindows::documentOpened, this, [this](DocId doc) {
        if (TMDIChild *child = m_documents.windows().child(doc))
            documentOpened(*child);
    });
    installSteps();
}

void EditShell::installSteps()
{
    // After the main.ini step of the document shell, which reads the file into the form's store.
    m_form.createSteps().add(CreateStep::MainIni, QStringLiteral("editing toggles"), [this] { m_view->loadProps(); });
    m_form.createSteps().add(CreateStep::Toolbars, QStringLiteral("menus, pop-up menu and keys"),
                             [this] { buildCommandSurfaces(); });
}

void EditShell::buildCommandSurfaces()
{
    buildMenus();
    for (const char *name : {"actUndo", "actRedo", "-", "actCut", "actCopy", "actPaste"}) {
        if (QLatin1String(name) == QLatin1String("-"))
            m_tbtEdit->addSeparator();
        else if (QAction *action = m_form.actions().find(QString::fromLatin1(name)))
            m_tbtEdit->addAction(action);
    }
    LoadContextMenu();
    m_keys->applyDefaults();
}

void EditShell::LoadContextMenu()
{
    quillon::LoadContextMenu(*m_tbPop, defaultPopupTree(), m_form.actions());
}

void EditShell::buildMenus()
{
    const ActionRegistry &actions = m_form.actions();
    if (QMenu *edit = m_form.menu(QStringLiteral("mnuEdit"))) {
        // The character conversions, in the order of the pop-up menu's submenu of the same name.
        auto *convert = edit->findChild<QMenu *>(QStringLiteral("mnuStringConvert"));
        if (!convert) {
            convert = new QMenu(QStringLiteral("文字列変換"), edit);
            convert->setObjectName(QStringLiteral("mnuStringConvert"));
        }
        addItems(*convert, m_form, actions,
                 {"actLCToUC", "actUCToLC", "actHanToZen", "actZenToHan", "actHanKanaToZen", "actZenHiraToZenKana",
                  "actZenKanaToZenHira", "-", "actChangeGreece", "actCodeChange", "actSpecialCharMode", "-",
                  "actTabToSpace", "actSpaceToTab"});
        addItems(*edit, m_form, actions,
                 {"actUndo", "actRedo", "-", "actCut", "actCopy", "actPaste", "actDelete", "-", "actSelectAll",
                  "actSelectText", "-", "actLineSort", "actLineDelete", "-", "actTrimLeft", "actTrimRight", "actTrimBoth",
                  "-", "mnuStringConvert", "actTabToSpace", "actSpaceToTab", "actDeleteCRLF", "-", "actSelBox", "actOverWrite",
                  "actAutoIndent", "actKeepSelect"});
    }
    if (QMenu *search = m_form.menu(QStringLiteral("mnuSearch")))
        addItems(*search, m_form, actions,
                 {"actLineJump", "actLineSelect", "-", "actStartCursor", "actEndCursor", "actLeftCursor",
                  "actRightCursor", "actBackToCursor", "actChFocus", "-", "mnuMarkSet", "mnuMarkJump",
                  "actDeleteAllMark"});
    if (QMenu *file = m_form.menu(QStringLiteral("mnuFile"))) {
        // After the commands that make new documents.
        const QList<QAction *> items = file->actions();
        qsizetype at = -1;
        for (const char *name : {"actNew", "actNewFileType", "actTemplate"})
            if (QAction *action = actions.find(QString::fromLatin1(name)))
                at = std::max(at, items.indexOf(action));
        QAction *before = at + 1 < items.size() ? items.at(at + 1) : nullptr;
        addItems(*file, m_form, actions, {"actNewwithcurrentheader", "actCopyCurrentPage"}, before);
    }
    if (QMenu *tools = m_form.menu(QStringLiteral("mnuTool")))
        addItems(*tools, m_form, actions, {"actMSDOS"});
    if (QMenu *view = m_form.menu(QStringLiteral("mnuView"))) {
        QMenu *toolbars = view->findChild<QMenu *>(QStringLiteral("mnuToolBar"));
        if (!toolbars) {
            toolbars = new QMenu(QStringLiteral("ﾂｰﾙﾊﾞｰ(&T)"), view);
            toolbars->setObjectName(QStringLiteral("mnuToolBar"));
        }
        addItems(*toolbars, m_form, actions, {"actShowtbtFile", "actShowtbtEdit", "actShowtbtSearch"});
        // The tab styles and the settings come here from where their features put them first.
        for (const char *name : {"mnuTabStyle"})
            if (auto *menu = m_form.findChild<QMenu *>(QString::fromLatin1(name)))
                detach(m_form, menu->menuAction());
        if (QAction *setting = actions.find(QStringLiteral("actSetting")))
            detach(m_form, setting);
        addItems(*view, m_form, actions,
                 {"actMDI_HTML", "actMDI_PREVIEW", "actMDI_SELPREVIEW", "-", "actWordWrap1", "actWordWrap2", "-",
                  "actEditorSplitter", "-", "mnuToolBar", "actShowStatusBar", "mnuTabStyle", "-", "actSetting"});
        connect(view, &QMenu::aboutToShow, m_view, &ViewCommands::updateWrapCaption, Qt::UniqueConnection);
    }
    if (QMenu *help = m_form.menu(QStringLiteral("mnuHelp")))
        addItems(*help, m_form, actions, {"actHelp", "-", "actAbout"});
}

void EditShell::documentOpened(TMDIChild &child)
{
    wireEditor(*child.Editor1());
    connect(&child, &TMDIChild::splitEditorCreated, this, [this](Editor *editor) { wireEditor(*editor); });
}

void EditShell::wireEditor(Editor &editor)
{
    m_view->applyModes(editor);
    QsciScintilla *view = editor.view();
    // With drag-copy the right button pastes, so no menu opens.
    if (settingsOf(m_form).chkDragCopy) {
        view->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &pos) {
        m_tbPop->popup(view->viewport()->mapToGlobal(pos));
    });
}

} // namespace quillon
