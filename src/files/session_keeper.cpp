#include "files/session_keeper.h"

#include "files/session_state.h"
#include "windows/document_windows.h"

namespace quillon {

SessionKeeper::SessionKeeper(DocumentWindows &windows, Options options, QObject *parent)
    : QObject(parent), m_windows(windows), m_options(std::move(options))
{
    m_soon.setSingleShot(true);
    m_soon.setInterval(0);
    connect(&m_soon, &QTimer::timeout, this, &SessionKeeper::writeNow);
    auto schedule = [this] {
        if (!m_stopped)
            m_soon.start();
    };
    connect(&windows, &DocumentWindows::documentOpened, this, schedule);
    connect(&windows, &DocumentWindows::documentClosed, this, schedule);
}

void SessionKeeper::writeNow()
{
    if (m_stopped || (m_options.ready && !m_options.ready()))
        return;
    // A failure here is not worth a question on every opened file; the exit reports its own.
    if (m_options.keepRestore && m_options.keepRestore())
        WriteRestore(m_windows, m_options.restoreFile);
    if (m_options.keepCabinet && m_options.keepCabinet() && !m_windows.documents().isEmpty())
        SaveCabinet(m_windows, m_options.cabinetFile);
}

void SessionKeeper::stop()
{
    m_stopped = true;
    m_soon.stop();
}

} // namespace quillon
