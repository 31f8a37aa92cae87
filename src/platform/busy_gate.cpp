#include "platform/busy_gate.h"

#include <QTimer>

namespace quillon {

BusyGate &BusyGate::instance()
{
    static BusyGate gate;
    return gate;
}

void BusyGate::run(std::function<void()> work)
{
    enqueueOrRun({std::move(work), nullptr, false});
}

void BusyGate::run(QObject *context, std::function<void()> work)
{
    if (!context)
        return;
    enqueueOrRun({std::move(work), context, true});
}

void BusyGate::enqueueOrRun(Queued item)
{
    if (isBusy() || m_draining || !m_queue.isEmpty()) {
        m_queue.append(std::move(item));
        return;
    }
    item.work();
}

void BusyGate::leave()
{
    if (--m_depth == 0 && !m_queue.isEmpty()) {
        // Run the queue from the event loop, not from inside the code that is just returning.
        QTimer::singleShot(0, this, &BusyGate::drain);
    }
}

void BusyGate::drain()
{
    if (m_draining)
        return;
    m_draining = true;
    while (!isBusy() && !m_queue.isEmpty()) {
        Queued item = m_queue.takeFirst();
        if (item.hasContext && !item.context)
            continue;   // its owner is gone
        item.work();
    }
    m_draining = false;
    if (m_queue.isEmpty())
        emit drained();
}

} // namespace quillon
