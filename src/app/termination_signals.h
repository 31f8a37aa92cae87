#pragma once

// SIGTERM and SIGHUP (logout, shutdown, kill) reach the event loop as a signal of this object:
// the handler only writes the signal number into a socket pair, which a QSocketNotifier reads.
#include <QObject>

class QSocketNotifier;

namespace quillon {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    bool installed() const { return m_notifier != nullptr; }

signals:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace quillon
