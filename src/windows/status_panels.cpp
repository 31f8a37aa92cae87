#include "windows/status_panels.h"

#include <QEvent>
#include <QHBoxLayout>

namespace quillon {

StatusPanels::StatusPanels(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stb"));
    static constexpr int widths[Count] = {200, 100, 105, 50, 50, 50, 50, 36, 50};
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < Count; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("stbPanel%1").arg(i));
        label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setMinimumWidth(widths[i]);
        if (i < Count - 1)
            label->setFixedWidth(widths[i]);
        if (i == 1)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (i >= 2 && i <= 7)
            label->setAlignment(Qt::AlignCenter);
        else
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->installEventFilter(this);
        layout->addWidget(label, i == Count - 1 ? 1 : 0);
        m_panels.append(label);
    }
}

void StatusPanels::setText(int panel, const QString &text)
{
    m_panels.at(panel)->setText(text);
}

QString StatusPanels::text(int panel) const
{
    return m_panels.at(panel)->text();
}

void StatusPanels::clear(int last)
{
    for (int i = 0; i <= last && i < Count; ++i)
        m_panels.at(i)->clear();
}

bool StatusPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int index = m_panels.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0)
            emit panelClicked(index);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillon
