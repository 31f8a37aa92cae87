#include "app/bookmark_commands.h"

#include "app/jump_scroll.h"
#include "app/main_form.h"
#include "editor/editor.h"
#include "windows/document_windows.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QMenu>

namespace quillon {

namespace {

QString markName(const char *prefix, int number)
{
    return QString::fromLatin1(prefix) + QString::number(number);
}

} // namespace

BookmarkCommands::BookmarkCommands(TMainForm &form, DocumentWindows &windows)
    : QObject(&form), m_form(form), m_windows(windows)
{
    ActionRegistry &actions = form.actions();
    m_setMenu = new QMenu(QStringLiteral("しおりの設定(&S)"), &form);
    m_setMenu->setObjectName(QStringLiteral("mnuMarkSet"));
    m_jumpMenu = new QMenu(QStringLiteral("しおりへ移動(&J)"), &form);
    m_jumpMenu->setObjectName(QStringLiteral("mnuMarkJump"));
    for (int n = 0; n < Editor::BookmarkCount; ++n) {
        const QString caption = QStringLiteral("&") + QString::number(n);
        QAction *set = actions.add(markName("actMark", n), caption, 1);
        set->setCheckable(true);
        connect(set, &QAction::triggered, this, [this, n] { setMark(n); });
        m_setMenu->addAction(set);
        QAction *jump = actions.add(markName("actMarkJ", n), caption, 1);
        connect(jump, &QAction::triggered, this, [this, n] { jumpToMark(n); });
        m_jumpMenu->addAction(jump);
    }
    QAction *all = actions.add(QStringLiteral("actDeleteAllMark"), QStringLiteral("しおりの全削除(&D)"), 1);
    connect(all, &QAction::triggered, this, &BookmarkCommands::deleteAllMarks);

    connect(&windows, &DocumentWindows::activeDocumentChanged, this, &BookmarkCommands::refresh);
    connect(&actions, &ActionRegistry::levelApplied, this, &BookmarkCommands::refresh);
    // Runs after the cabinet has put the marks of the last session back.
    form.mainSetupSteps().add(MainSetupStep::Cabinet, QStringLiteral("bookmark commands"), [this] { refresh(); });
}

void BookmarkCommands::setMark(int number)
{
    Editor *editor = m_windows.AEd();
    if (editor) {
        const int row = editor->caretRow();
        if (editor->bookmarkRow(number) == row)
            editor->clearBookmark(number);
        else
            editor->setBookmark(number, row); // a mark on another row moves here
    }
    refresh();
}

void BookmarkCommands::jumpToMark(int number)
{
    Editor *editor = m_windows.AEd();
    if (!editor)
        return;
    const int row = editor->bookmarkRow(number);
    if (row < 0)
        return;
    editor->setCaret(row, 0);
    scrollAfterJump(*editor);
    editor->view()->setFocus();
}

void BookmarkCommands::deleteAllMarks()
{
    if (Editor *editor = m_windows.AEd()) {
        for (int n = 0; n < Editor::BookmarkCount; ++n)
            editor->clearBookmark(n);
        editor->view()->update();
    }
    refresh();
}

void BookmarkCommands::refresh()
{
    TMDIChild *child = m_windows.activeChild();
    const Editor *editor = child ? child->Editor1() : nullptr;
    const bool usable = m_windows.AEd() != nullptr;
    ActionRegistry &actions = m_form.actions();
    for (int n = 0; n < Editor::BookmarkCount; ++n) {
        const bool set = editor && editor->bookmarkRow(n) >= 0;
        if (child)
            child->bookmarkFlags[size_t(n)] = set;
        if (QAction *mark = actions.find(markName("actMark", n)))
            mark->setChecked(set);
        if (QAction *jump = actions.find(markName("actMarkJ", n)))
            jump->setEnabled(set && usable && ActionRegistry::enabledAtLevel(1, actions.level(), jump->objectName()));
    }
}

} // namespace quillon
