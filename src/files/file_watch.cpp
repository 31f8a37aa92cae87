#include "files/file_watch.h"

#include "files/document_reload.h"
#include "windows/document_windows.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <Qsci/qsciscintilla.h>

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QSet>

namespace quillon {

namespace {

QString canonicalPath(const QString &path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

const QString ChangedQuestion = QStringLiteral("ファイルが他のアプリケーションで変更されています。");

} // namespace

FileWatch::FileWatch(MainWindowHost &form, DocumentWindows &windows)
    : m_form(form), m_windows(windows)
{
    // A writer may need a moment for its rename or its last write; one check after the burst.
    m_settle.setSingleShot(true);
    m_settle.setInterval(150);
    connect(&m_settle, &QTimer::timeout, this, [this] { BusyGate::instance().run(this, [this] { checkAll(); }); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        // A replaced or deleted file leaves the watch list; it is added again by the check.
        scheduleCheck();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { scheduleCheck(); });
    connect(&windows, &DocumentWindows::documentOpened, this, [this](DocId doc) { record(doc); });
    connect(&windows, &DocumentWindows::documentClosed, this, [this](DocId doc) { forget(doc); });
    form.mainWindow().installEventFilter(this);
    installSaveCheck();
}

void FileWatch::installSaveCheck()
{
    auto inner = m_windows.hooks().saveCode;
    m_windows.hooks().saveCode = [this, inner](TMDIChild &c, const QString &path) -> SaveResult {
        if (!inner)
            return {false, QStringLiteral("保存の処理が用意されていません。")};
        if (!confirmSave(c.id(), path))
            return {false, QString(), true};
        const SaveResult result = inner(c, path);
        if (result) {
            // The identity after our own write, so its change notices find nothing new.
            Entry &e = m_entries[c.id()];
            e = Entry{canonicalPath(path), statIdentity(canonicalPath(path)), {}, false};
            rewatch();
        }
        return result;
    };
}

bool FileWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        scheduleCheck();
    return QObject::eventFilter(watched, event);
}

void FileWatch::scheduleCheck()
{
    m_settle.start();
}

void FileWatch::record(DocId doc)
{
    const TMDIChild *c = m_windows.child(doc);
    if (!c || c->isNew()) {
        m_entries.remove(doc);
    } else {
        m_entries.insert(doc, Entry{c->path(), statIdentity(c->path()), {}, false});
    }
    rewatch();
}

void FileWatch::forget(DocId doc)
{
    m_entries.remove(doc);
    rewatch();
}

void FileWatch::rewatch()
{
    QSet<QString> wanted;
    for (const Entry &e : std::as_const(m_entries)) {
        if (QFileInfo::exists(e.path))
            wanted.insert(e.path);
        const QString folder = QFileInfo(e.path).absolutePath();
        if (QFileInfo(folder).isDir())
            wanted.insert(folder);
    }
    QStringList stale;
    for (const QString &p : m_watcher.files() + m_watcher.directories())
        if (!wanted.remove(p))
            stale.append(p);
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    if (!wanted.isEmpty())
        m_watcher.addPaths(QStringList(wanted.cbegin(), wanted.cend()));
}

void FileWatch::checkAll()
{
    // A question below runs an event loop; a check asked for meanwhile runs after this one.
    if (m_checking) {
        m_again = true;
        return;
    }
    m_checking = true;
    do {
        m_again = false;
        for (DocId doc : m_windows.documents())
            if (m_entries.contains(doc))
                check(doc);
    } while (m_again);
    m_checking = false;
    rewatch();
}

void FileWatch::check(DocId doc)
{
    auto it = m_entries.find(doc);
    if (it == m_entries.end())
        return;
    const FileIdentity now = statIdentity(it->path);
    const DiskChange change = compareIdentity(it->identity, now);
    if (change == DiskChange::None) {
        it->kept = {};
        it->goneReported = false;
        return;
    }
    const QString path = it->path;
    Prompter &prompter = *m_form.context().prompter;
    if (change == DiskChange::Gone) {
        if (it->goneReported)
            return;
        it->goneReported = true;
        // Modified, so that closing asks and nothing is lost with the file.
        markModified(doc);
        prompter.ask(PromptKind::Warning,
                     QStringLiteral("「") + path + QStringLiteral("」は他のアプリケーションによって削除されたか、移動されました。\n"
                                                              "編集中の内容は保存するまでファイルに書かれません。"),
                     Answer::Ok);
        return;
    }
    if (now == it->kept)
        return;
    const bool modified = m_windows.isModified(doc);
    if (!modified && settingsOf(m_form).chkAutoReload) {
        if (reload(doc))
            m_form.context().notes->FTPNews(QStringLiteral("他のアプリケーションで変更されたため読み直しました : ") + path);
        return;
    }
    const QString text = ChangedQuestion + QStringLiteral("\n「") + path + QStringLiteral("」\n")
                         + (modified ? QStringLiteral("再読み込みすると、編集中の変更は失われます。\n"
                                                      "このままにすると、次の保存の前に上書きするか確認します。")
                                     : QStringLiteral("再読み込みしますか？"));
    Question question;
    question.kind = PromptKind::Warning;
    question.text = text;
    question.buttons = Answer::Yes | Answer::No;
    question.labels = {{Answer::Yes, QStringLiteral("再読み込み(&R)")}, {Answer::No, QStringLiteral("このまま(&K)")}};
    const Answer answer = prompter.ask(question);
    it = m_entries.find(doc); // the question ran an event loop
    if (it == m_entries.end())
        return;
    if (answer == Answer::Yes)
        reload(doc);
    else
        it->kept = now;
}

bool FileWatch::reload(DocId doc)
{
    TMDIChild *c = m_windows.child(doc);
    if (!c)
        return false;
    // Taken before reading: a change while reading is then seen by the next check.
    const FileIdentity before = statIdentity(c->path());
    if (const std::optional<QString> error = ReloadDocument(m_windows, *c)) {
        m_form.context().prompter->ask(PromptKind::Error, *error, Answer::Ok);
        return false;
    }
    m_entries.insert(doc, Entry{c->path(), before, {}, false});
    return true;
}

void FileWatch::markModified(DocId doc)
{
    // The control cannot set its modified flag; an empty undo step leaves the save point.
    if (TMDIChild *c = m_windows.child(doc))
        c->Editor1()->view()->SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, 0UL, 0L);
}

bool FileWatch::confirmSave(DocId doc, const QString &path)
{
    const auto it = m_entries.constFind(doc);
    if (it == m_entries.cend() || canonicalPath(path) != it->path)
        return true;
    const FileIdentity now = statIdentity(it->path);
    const DiskChange change = compareIdentity(it->identity, now);
    if (change == DiskChange::None)
        return true;
    const QString text = change == DiskChange::Gone
                             ? QStringLiteral("「") + it->path
                                   + QStringLiteral("」は他のアプリケーションによって削除されたか、移動されました。\nファイルを作り直して保存しますか？")
                             : ChangedQuestion + QStringLiteral("\n「") + it->path
                                   + QStringLiteral("」\n他のアプリケーションの変更を上書きして保存しますか？");
    return m_form.context().prompter->ask(PromptKind::Warning, text, Answer::Yes | Answer::No) == Answer::Yes;
}

} // namespace quillon
