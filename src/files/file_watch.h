#pragma once

// Notices when another program changes, replaces, moves or deletes the file of an open document,
// and asks before a save overwrites such a change. Each document's file identity is recorded when
// it is read and after every save; the files (and their folders, so that a file recreated by an
// atomic rename is seen) are watched, and everything is checked again when the main window is
// activated and before every save.
#include "files/file_identity.h"
#include "windows/document_registry.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QTimer>

namespace quillon {

class DocumentWindows;
class MainWindowHost;

class FileWatch : public QObject {
    Q_OBJECT
public:
    FileWatch(MainWindowHost &form, DocumentWindows &windows);

    // Records what the document's file is now, after reading or saving it.
    void record(DocId doc);
    // Compares every open document's file with its record and deals with each change: an
    // unmodified document is read again (or asked about), a modified one asks, a vanished file
    // is reported once and leaves the document modified.
    void checkAll();
    // Whether a save of doc to path may go on: asks when the file changed or vanished since it
    // was read. Saves to another path are not this check's business.
    bool confirmSave(DocId doc, const QString &path);
    // The paths being watched (for tests).
    QStringList watchedFiles() const { return m_watcher.files(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Entry {
        QString path;
        FileIdentity identity; // as read or last saved
        FileIdentity kept;     // a change the user chose to keep the document over
        bool goneReported = false;
    };
    void installSaveCheck();
    void check(DocId doc);
    bool reload(DocId doc);
    void markModified(DocId doc);
    void forget(DocId doc);
    void rewatch();
    void scheduleCheck();

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    QHash<DocId, Entry> m_entries;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    bool m_checking = false;
    bool m_again = false;
};

} // namespace quillon
