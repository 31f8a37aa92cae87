#include "files/recovery_snapshots.h"

#include "editor/editor.h"
#include "windows/document_windows.h"
#include "windows/mdi_child.h"

#include <QCoreApplication>

#include <utility>

namespace quillon {

RecoverySnapshots::RecoverySnapshots(DocumentWindows &windows, RecoveryStore store, QObject *parent)
    : QObject(parent), m_windows(windows), m_store(std::move(store))
{
    // One thread: a later snapshot of a document can never be overtaken by an earlier one.
    m_writer.setMaxThreadCount(1);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &RecoverySnapshots::writeDue);
    connect(&windows, &DocumentWindows::documentOpened, this, &RecoverySnapshots::watch);
    connect(&windows, &DocumentWindows::documentClosed, this, &RecoverySnapshots::forget);
    for (DocId doc : windows.documents())
        watch(doc);
}

RecoverySnapshots::~RecoverySnapshots()
{
    m_writer.waitForDone();
}

QString RecoverySnapshots::keyOf(DocId doc) const
{
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationPid()).arg(doc);
}

void RecoverySnapshots::watch(DocId doc)
{
    TMDIChild *c = m_windows.child(doc);
    if (!c)
        return;
    Editor *editor = c->Editor1();
    connect(editor, &Editor::textChanged, this, [this, doc] { changed(doc); });
    connect(editor, &Editor::textReplaced, this, [this, doc] { changed(doc); });
    connect(editor, &Editor::modificationChanged, this, [this, doc](bool modified) {
        if (!modified)
            drop(doc); // saved, or undone to the saved state
    });
    if (editor->isModified())
        changed(doc);
}

void RecoverySnapshots::changed(DocId doc)
{
    if (m_pending.isEmpty())
        m_firstPending.start();
    m_pending.insert(doc);
    // Debounced, but a document typed into without a pause is still kept every LongestWaitMs.
    if (m_firstPending.elapsed() < LongestWaitMs)
        m_quiet.start(QuietMs);
    else if (!m_quiet.isActive())
        m_quiet.start(0);
}

void RecoverySnapshots::writeDue()
{
    const QSet<DocId> due = std::exchange(m_pending, {});
    for (DocId doc : due)
        snapshot(doc);
}

void RecoverySnapshots::snapshot(DocId doc)
{
    const TMDIChild *c = m_windows.child(doc);
    if (!c)
        return;
    const QString key = keyOf(doc);
    if (!c->Editor1()->isModified()) {
        if (m_written.remove(doc))
            m_writer.start([store = m_store, key] { store.remove(key); });
        return;
    }
    RecoveryEntry entry;
    entry.key = key;
    entry.path = c->path();
    entry.isNew = c->isNew();
    entry.encodingCode = c->Tag;
    entry.lineEndCode = c->lineEndCode;
    entry.raw = c->raw;
    entry.caret = c->Editor1()->caretPosition();
    entry.text = c->Editor1()->text(); // one copy of the bytes here; the disk is the worker's
    m_written.insert(doc);
    m_writer.start([store = m_store, entry = std::move(entry)] { store.write(entry); });
}

void RecoverySnapshots::drop(DocId doc)
{
    m_pending.remove(doc);
    if (m_written.remove(doc))
        m_writer.start([store = m_store, key = keyOf(doc)] { store.remove(key); });
}

void RecoverySnapshots::forget(DocId doc)
{
    m_pending.remove(doc);
    if (m_written.remove(doc) && !m_keepOnClose)
        m_writer.start([store = m_store, key = keyOf(doc)] { store.remove(key); });
}

void RecoverySnapshots::flush()
{
    m_quiet.stop();
    writeDue();
    m_writer.waitForDone();
}

void RecoverySnapshots::removeAll()
{
    m_quiet.stop();
    m_pending.clear();
    m_writer.waitForDone();
    for (DocId doc : std::as_const(m_written))
        m_store.remove(keyOf(doc));
    m_written.clear();
}

} // namespace quillon
