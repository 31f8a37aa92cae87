#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace quillon {

// While a question, a modal dialog or a long loop runs, work that arrives from outside
// (hand-overs, dropped files, timers) waits here and runs, in arrival order, once the gate is free.
class BusyGate : public QObject {
    Q_OBJECT
public:
    class Hold {
    public:
        explicit Hold(BusyGate *gate) : m_gate(gate) { m_gate->enter(); }
        Hold(Hold &&other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        ~Hold() { if (m_gate) m_gate->leave(); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        Hold &operator=(Hold &&) = delete;
    private:
        BusyGate *m_gate;
    };

    static BusyGate &instance();

    [[nodiscard]] Hold hold() { return Hold(this); }
    bool isBusy() const { return m_depth > 0; }
    int pending() const { return int(m_queue.size()); }

    // Runs work now when the gate is free, otherwise queues it. Work that touches an object
    // should use the form with a context.
    void run(std::function<void()> work);
    // The same, but queued work is dropped when `context` is destroyed before its turn comes
    // (a null context, an owner already gone, runs nothing).
    void run(QObject *context, std::function<void()> work);

signals:
    void drained();

private:
    void enter() { ++m_depth; }
    void leave();
    void drain();

    int m_depth = 0;
    bool m_draining = false;
    struct Queued {
        std::function<void()> work;
        QPointer<QObject> context;
        bool hasContext = false;
    };
    void enqueueOrRun(Queued item);

    QList<Queued> m_queue;
};

} // namespace quillon
