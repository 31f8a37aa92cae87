#include "app/recent_history_command.h"

#include "app/document_shell.h"
#include "app/main_form.h"
#include "files/recent_file_list_dialog.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"

#include <QFileInfo>
#include <QMenu>

namespace quillon {

RecentHistoryCommand::RecentHistoryCommand(TMainForm &form, DocumentShell &documents)
    : QObject(&form), m_form(form), m_documents(documents)
{
    execDialog = [](TRecentFileList &dialog) { return dialog.exec(); };
    QAction *action = form.actions().add(QStringLiteral("actRecent"), QStringLiteral("最近使ったﾌｧｲﾙ(&L)"), 0);
    connect(action, &QAction::triggered, this, &RecentHistoryCommand::actRecent);
    if (QMenu *file = form.menu(QStringLiteral("mnuFile"))) {
        QAction *exit = form.actions().find(QStringLiteral("actExit"));
        file->insertAction(exit, action);
        file->insertSeparator(exit);
    }
}

void RecentHistoryCommand::actRecent()
{
    RecentMenu &recent = m_documents.recentMenu();
    if (!QFileInfo::exists(recent.files().filePath())) {
        m_form.context().prompter->inform(QStringLiteral("履歴が見つかりませんでした。"));
        return;
    }
    const FileTypeRules &rules = m_documents.windows().fileTypeRules();
    TRecentFileList dialog(RecentHistoryRows(recent.files().load(), rules, HistoryFolders::standard()), &m_form);
    QStringList toOpen;
    connect(&dialog, &TRecentFileList::openRequested, &dialog, [&dialog, &toOpen](const QStringList &paths) {
        if (paths.isEmpty())
            return;
        toOpen = paths;
        dialog.accept();
    });
    connect(&dialog, &TRecentFileList::removeRequested, &dialog,
            [this, &dialog](const QStringList &paths) { remove(dialog, paths); });
    {
        auto hold = BusyGate::instance().hold();
        execDialog(dialog);
    }
    // Opened after the dialog is gone, each through FileOpen, which moves it to the top.
    for (const QString &path : toOpen)
        recent.RecentFileOpen(path);
    if (!toOpen.isEmpty())
        recent.recent(QStringLiteral("?"));
}

void RecentHistoryCommand::remove(TRecentFileList &dialog, const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    RecentMenu &recent = m_documents.recentMenu();
    const QStringList history = RemoveFromHistory(recent.files().load(), paths);
    if (const IoResult r = recent.files().store(history); !r) {
        m_form.context().prompter->ask(PromptKind::Error, r.error, Answer::Ok);
        return;
    }
    recent.recent(QStringLiteral("?"));
    dialog.setRows(RecentHistoryRows(history, m_documents.windows().fileTypeRules(), HistoryFolders::standard()));
}

} // namespace quillon
