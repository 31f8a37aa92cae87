#include "files/auto_save.h"

#include "platform/busy_gate.h"

namespace quillon {

AutoSave::AutoSave(BusyGate &gate, Hooks hooks, QObject *parent)
    : QObject(parent), m_gate(gate), m_hooks(std::move(hooks))
{
    m_timer.setObjectName(QStringLiteral("tmrAutoSave"));
    connect(&m_timer, &QTimer::timeout, this, &AutoSave::tmrAutoSaveTimer);
}

void AutoSave::configure(bool on, int minutes)
{
    m_timer.stop();
    if (!on)
        return;
    m_timer.setInterval(qBound(1, minutes, 60) * 60000);
    m_timer.start();
}

void AutoSave::tmrAutoSaveTimer()
{
    if (m_hooks.hasDocuments && !m_hooks.hasDocuments())
        return; // nothing open: the timer keeps running
    if (m_queued)
        return;
    m_timer.stop();
    m_queued = true;
    m_gate.run(this, [this] { saveNow(); });
}

void AutoSave::saveNow()
{
    m_queued = false;
    if (m_hooks.playSound)
        m_hooks.playSound();
    {
        auto hold = m_gate.hold(); // the questions of saving must not start another tick's work
        if (m_hooks.saveAll)
            m_hooks.saveAll();
    }
    if (m_hooks.note)
        m_hooks.note(QStringLiteral("オートセーブしました..."));
    m_timer.start();
}

} // namespace quillon
