#pragma once

// Keeps "restore.dat" and "cabinet.ini" in step with the open documents while the program runs,
// so that a crash or a kill still finds the last session. Writes are coalesced to one per turn of
// the event loop.
#include <QObject>
#include <QTimer>

#include <functional>

namespace quillon {

class DocumentWindows;

class SessionKeeper : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString restoreFile;
        QString cabinetFile;
        // Read at each write: the settings can change while the program runs.
        std::function<bool()> keepRestore;   // chkRestore
        std::function<bool()> keepCabinet;   // chkRestore and chkMemoryCursorPos
        // False while documents are being reopened or the program is not set up yet.
        std::function<bool()> ready;
    };

    SessionKeeper(DocumentWindows &windows, Options options, QObject *parent = nullptr);

    // Writes now (when the settings ask for it).
    void writeNow();
    // No more writes: the exit writes the final state itself.
    void stop();

private:
    DocumentWindows &m_windows;
    Options m_options;
    QTimer m_soon;
    bool m_stopped = false;
};

} // namespace quillon
