#include "app/main_form.h"

#include "windows/file_tab_bar.h"
#include "windows/status_panels.h"
#include "platform/busy_gate.h"
#include "platform/document_opener.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace quillon {

TMainForm::TMainForm(const ShellContext &context, QWidget *parent)
    : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quillon"));
    setMinimumSize(640, 480);
    resize(875, 571);
    setAcceptDrops(true);

    // The file tabs stand above the MDI client area.
    auto *client = new QWidget(this);
    auto *clientLayout = new QVBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    m_files1 = new FileTabBar(client);
    clientLayout->addWidget(m_files1);
    m_mdiArea = new QMdiArea(client);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    clientLayout->addWidget(m_mdiArea, 1);
    setCentralWidget(client);

    m_panels = new StatusPanels(this);
    statusBar()->addWidget(m_panels, 1);
    statusBar()->setSizeGripEnabled(true);
    connect(m_context.notes, &StatusNotes::textChanged, this, [this](const QString &text) { m_panels->setText(0, text); });

    buildMenus();

    m_tmrSetMain.setObjectName(QStringLiteral("tmrSetMain"));
    m_tmrSetMain.setInterval(1);
    m_tmrSetMain.setSingleShot(true);
    connect(&m_tmrSetMain, &QTimer::timeout, this, &TMainForm::tmrSetMainTimer);
}

TMainForm::~TMainForm() = default;

void TMainForm::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("tbtMainMenu"));
    struct TopMenu { const char *name; const char *caption; bool htmlOnly; };
    static const TopMenu menus[] = {
        {"mnuFile", "ファイル(&F)", false},   {"mnuEdit", "編集(&E)", false},
        {"mnuSearch", "検索(&S)", false},     {"mnuView", "表示(&V)", false},
        {"mnuInsert", "挿入(&I)", true},      {"mnuHTMLTag", "タグ(&T)", true},
        {"mnuHTMLMode", "HTMLの仕様と文法(&D)", false},
        {"mnuTool", "ツール(&L)", false},     {"mnuWindow", "ウィンドウ(&W)", false},
        {"mnuHelp", "ヘルプ(&H)", false},
    };
    for (const TopMenu &m : menus) {
        QMenu *menu = menuBar()->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromUtf8(m.name));
        if (m.htmlOnly)
            m_htmlMenus.append(menu);
    }

    QAction *exit = m_actions.add(QStringLiteral("actExit"), QStringLiteral("終了(&X)"), 0);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    menu(QStringLiteral("mnuFile"))->addAction(exit);

    auto *search = addToolBar(QStringLiteral("検索"));
    search->setObjectName(QStringLiteral("tbtSearch"));
    m_txtSearchValue = new QLineEdit(search);
    m_txtSearchValue->setObjectName(QStringLiteral("txtSearchValue"));
    m_txtSearchValue->setMaximumWidth(200);
    search->addWidget(m_txtSearchValue);
}

QMenu *TMainForm::menu(const QString &objectName) const
{
    return menuBar()->findChild<QMenu *>(objectName, Qt::FindDirectChildrenOnly);
}

bool TMainForm::FormCreate(QString *error)
{
    // The data folder comes first: without it nothing else can be read or kept.
    QString failure;
    if (!m_context.paths.ensureDataFolder(&failure)) {
        if (error)
            *error = failure;
        return false;
    }
    m_createSteps.run();
    return true;
}

void TMainForm::tmrSetMainTimer()
{
    m_tmrSetMain.stop();
    if (m_mainSetupDone)
        return;
    m_mainSetupDone = true;
    setUpdatesEnabled(false);
    m_mainSetupSteps.run();
    setUpdatesEnabled(true);
    update();
}

void TMainForm::Initialize()
{
    applyLevel(0);
    HTMLMenu(false);
    m_panels->clear(7);
    setWindowTitle(QStringLiteral("Quillon"));
}

void TMainForm::applyLevel(int level)
{
    m_actions.SetMainMenu(level);
    m_txtSearchValue->setEnabled(level != 0);
    for (const char *name : {"mnuMarkSet", "mnuMarkJump"})
        if (QMenu *bookmarks = findChild<QMenu *>(QString::fromLatin1(name)))
            bookmarks->setEnabled(level == 1 || level == 2);
}

void TMainForm::HTMLMenu(bool visible)
{
    for (QMenu *menu : std::as_const(m_htmlMenus))
        menu->menuAction()->setVisible(visible);
}

void TMainForm::openLater(const QString &path)
{
    BusyGate::instance().run(this, [this, path] {
        if (m_context.opener)
            m_context.opener->FileOpen(path);
    });
}

bool TMainForm::FormClose()
{
    DocumentRegistry *docs = m_context.documents;
    if (docs) {
        ExitSequence exit(*docs, *m_context.prompter, m_exitHooks);
        if (!exit.run(m_restoreOnNextStart, lintRunning))
            return false;
    }
    m_context.paths.ensureDataFolder();
    m_finalSteps.run();
    return true;
}

void TMainForm::closeWithoutQuestions()
{
    if (m_restoreOnNextStart && m_exitHooks.writeRestore)
        m_exitHooks.writeRestore();
    m_context.paths.ensureDataFolder();
    m_finalSteps.run();
    QCoreApplication::exit(0);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (BusyGate::instance().isBusy() || !FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent *event)
{
    for (const QUrl &url : event->mimeData()->urls()) {
        const QString path = url.toLocalFile();
        if (!path.isEmpty() && QFileInfo(path).isFile())
            openLater(path);
    }
    event->acceptProposedAction();
}

} // namespace quillon
