#pragma once

// Saving every document after an interval. A tick never runs inside a question, a modal dialog
// or a long operation: it waits for the busy gate. The timer re-arms itself after each save.
#include <QObject>
#include <QTimer>

#include <functional>

namespace quillon {

class BusyGate;

class AutoSave : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> hasDocuments;
        std::function<void()> saveAll;         // actSaveAll
        std::function<void()> playSound;       // chkAutoSaveSound
        std::function<void(const QString &)> note;
    };

    AutoSave(BusyGate &gate, Hooks hooks, QObject *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    Hooks &hooks() { return m_hooks; }
    // From chkAutoSaveFunc and updAutoSave (minutes); stops the timer when off.
    void configure(bool on, int minutes);
    const QTimer &tmrAutoSave() const { return m_timer; }

public slots:
    void tmrAutoSaveTimer();

private:
    void saveNow();

    BusyGate &m_gate;
    Hooks m_hooks;
    QTimer m_timer;
    bool m_queued = false;
};

} // namespace quillon
