#pragma once

#include <QPointer>
#include <QWidget>

namespace quillon {

// Painting of a widget held off while several windows change at once (chkFileTabLock, close-all).
class PaintLock {
public:
    PaintLock(QWidget *widget, bool on) : m_widget(on && widget->updatesEnabled() ? widget : nullptr)
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~PaintLock()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    PaintLock(const PaintLock &) = delete;
    PaintLock &operator=(const PaintLock &) = delete;

private:
    QPointer<QWidget> m_widget;
};

} // namespace quillon
