#include "windows/close_sequence.h"

#include "windows/document_windows.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "windows/paint_lock.h"
#include "editor/editor.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>

namespace quillon {

CloseSequence::CloseSequence(MainWindowHost &form, DocumentWindows &windows)
    : m_form(form), m_windows(windows)
{
    registerActions();
}

bool CloseSequence::closeQuery(TMDIChild &c)
{
    if (m_forceClose.value(c.id()))
        return true;
    Prompter &prompter = *m_form.context().prompter;
    const DocumentWindows::Hooks &hooks = m_windows.hooks();
    if (hooks.lintRunning && hooks.lintRunning(c.id())) {
        const Answer a = prompter.ask(PromptKind::Warning, QStringLiteral("現在HTMLの文法をチェック中ですが、中断しますか？"),
                                      Answer::Yes | Answer::Cancel);
        if (a != Answer::Yes) {
            m_closeAllRunning = false;
            return false;
        }
        if (hooks.stopLint)
            hooks.stopLint(c.id());
    }
    if (c.isSplit())
        c.BeginSplit(false);
    m_closing.insert(c.id(), {c.path(), c.isNew()});
    if (!saveOnClose(c)) {
        m_closing.remove(c.id());
        m_closeAllRunning = false;
        return false;
    }
    return true;
}

bool CloseSequence::saveOnClose(TMDIChild &c)
{
    if (!c.Editor1()->isModified())
        return true;
    Prompter &prompter = *m_form.context().prompter;
    const QString question = QStringLiteral("「") + c.path() + QStringLiteral("」の内容が変更されています。\n変更を保存しますか？");
    const Answer a = prompter.ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No | Answer::Cancel);
    if (a == Answer::No)
        return true;
    if (a != Answer::Yes)
        return false;

    QString target = c.path();
    if (c.isNew()) {
        const std::optional<QString> chosen = m_windows.askSaveName(c.id());
        if (!chosen)
            return false;
        target = *chosen;
        const QString extension = GetMatchExtension(c.path(), true, m_windows.fileTypeRules());
        if (QFileInfo(target).suffix().isEmpty() && !extension.isEmpty())
            target += u'.' + extension;
    }
    const bool wasNew = c.isNew();
    const SaveResult outcome = m_windows.save(c.id(), target);
    if (!outcome) {
        // The window stays, with its text and its modified mark; a running close-all stops.
        if (!outcome.cancelled)
            prompter.ask(PromptKind::Error,
                         QStringLiteral("「") + target + QStringLiteral("」を保存できませんでした。\n") + outcome.error, Answer::Ok);
        return false;
    }
    if (wasNew) {
        if (m_windows.hooks().recent)
            m_windows.hooks().recent(c.path());
    } else if (m_form.context().notes) {
        m_form.context().notes->FTPNews(QStringLiteral("上書き保存 : ") + c.path());
    }
    return true;
}

void CloseSequence::closed(TMDIChild &c)
{
    const DocId doc = c.id();
    const Closing before = m_closing.take(doc);
    if (!before.name.isEmpty())
        m_windows.previewFiles().removeFor(before.name, before.isNew);
    else
        m_windows.previewFiles().removeFor(c.path(), c.isNew());
    m_forceClose.remove(doc);
    m_windows.forget(c);
}

void CloseSequence::forceClose(DocId doc)
{
    if (TMDIChild *c = m_windows.child(doc)) {
        m_forceClose.insert(doc, true);
        c->close();
    }
}

bool CloseSequence::closeAll(bool keepActive)
{
    // Files that arrive while the questions are open wait until the walk is over.
    auto hold = BusyGate::instance().hold();
    PaintLock lock(&m_form.mdiArea(), true);
    QList<QPointer<TMDIChild>> snapshot;
    for (TMDIChild *c : m_windows.windowsByStacking())
        snapshot.append(c);
    const int first = keepActive ? 1 : 0;
    m_closeAllRunning = true;
    for (qsizetype i = snapshot.size() - 1; i >= first; --i) {
        QCoreApplication::processEvents();
        if (!m_closeAllRunning)
            break;
        if (TMDIChild *c = snapshot.at(i))
            c->close();
    }
    const bool completed = m_closeAllRunning;
    m_closeAllRunning = false;
    return completed;
}

void CloseSequence::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const QString &caption, auto slot) {
        connect(actions.add(QString::fromLatin1(name), caption, 1), &QAction::triggered, this, slot);
    };
    add("actWindowClose", QStringLiteral("現在のﾍﾟｰｼﾞを閉じる(&W)"), [this] {
        if (TMDIChild *c = m_windows.activeChild())
            c->close();
    });
    add("actWindowCloseAll", QStringLiteral("すべて閉じる(&L)"), [this] { closeAll(false); });
    add("actWindowCloseNoActive", QStringLiteral("ｱｸﾃｨﾌﾞな編集画面以外をすべて閉じる(&T)"), [this] { closeAll(true); });
}

} // namespace quillon
