#include "platform/status_notes.h"

namespace quillon {

StatusNotes::StatusNotes(QObject *parent) : QObject(parent)
{
    m_tmrblank.setObjectName(QStringLiteral("tmrblank"));
    m_tmrblank.setInterval(FirstInterval);
    connect(&m_tmrblank, &QTimer::timeout, this, &StatusNotes::tmrblankTimer);
}

StatusNotes &StatusNotes::instance()
{
    static StatusNotes notes;
    return notes;
}

void StatusNotes::FTPNews(const QString &text)
{
    setText(text);
    startBlank();
}

void StatusNotes::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged(m_text);
}

void StatusNotes::startBlank()
{
    m_tmrblank.start();
}

void StatusNotes::tmrblankTimer()
{
    m_tmrblank.stop();
    m_tmrblank.setInterval(LaterInterval);
    setText(QString());
}

} // namespace quillon
