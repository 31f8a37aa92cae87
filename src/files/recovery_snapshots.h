#pragma once

// Keeps a recovery snapshot of every modified document: a few seconds after its last change the
// text is copied on the UI thread and written by one worker thread (writes stay in order, the UI
// never waits for the disk). Saving the document or closing it removes its snapshot.
#include "files/recovery_store.h"
#include "windows/document_registry.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

namespace quillon {

class DocumentWindows;

class RecoverySnapshots : public QObject {
    Q_OBJECT
public:
    // Quiet time after the last change, and the longest a change waits while typing goes on.
    static constexpr int QuietMs = 3000;
    static constexpr int LongestWaitMs = 30000;

    RecoverySnapshots(DocumentWindows &windows, RecoveryStore store, QObject *parent = nullptr);
    ~RecoverySnapshots() override;

    const RecoveryStore &store() const { return m_store; }
    // Writes every pending snapshot now and waits until all writes are on disk.
    void flush();
    // From now on closing a window keeps its snapshot (the program ends without questions).
    void keepOnClose() { m_keepOnClose = true; }
    // A clean end after the questions: nothing unsaved is left to offer back.
    void removeAll();
    // The snapshot name of a document in this run.
    QString keyOf(DocId doc) const;

private:
    void watch(DocId doc);
    void changed(DocId doc);
    void writeDue();
    void snapshot(DocId doc);
    void drop(DocId doc);
    void forget(DocId doc);

    DocumentWindows &m_windows;
    RecoveryStore m_store;
    QThreadPool m_writer;
    QTimer m_quiet;
    QElapsedTimer m_firstPending;
    QSet<DocId> m_pending;
    QSet<DocId> m_written;
    bool m_keepOnClose = false;
};

} // namespace quillon
