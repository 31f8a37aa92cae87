#include "settings_dialog/colour_swatch.h"

#include "editor/lexer_setup.h"
#include "platform/busy_gate.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

namespace quillon {

namespace {

ColourSwatch::Chooser &chooserSlot()
{
    static ColourSwatch::Chooser chooser;
    return chooser;
}

} // namespace

void ColourSwatch::setChooser(Chooser chooser)
{
    chooserSlot() = std::move(chooser);
}

std::optional<Color> ColourSwatch::chooseColor(Color current, QWidget *parent)
{
    if (chooserSlot())
        return chooserSlot()(current, parent);
    auto hold = BusyGate::instance().hold();
    const QColor chosen = QColorDialog::getColor(toQColor(current).value_or(Qt::white), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return Color::fromRgb(chosen.red(), chosen.green(), chosen.blue());
}

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(40, 17);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::setColor(Color color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void ColourSwatch::userSet(Color color)
{
    const bool changed = color != m_color;
    setColor(color);
    if (changed)
        emit edited();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, Qt::white);
    // "No colour" leaves the class's colour unchanged; the hatching says so.
    if (const auto c = toQColor(m_color))
        p.setBrush(QBrush(*c, Qt::SolidPattern));
    else
        p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    p.setPen(isEnabled() ? Qt::black : Qt::gray);
    p.drawRect(r);
}

void ColourSwatch::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    if (event->button() == Qt::LeftButton) {
        if (std::optional<Color> c = chooseColor(m_color, this))
            userSet(*c);
    } else if (event->button() == Qt::RightButton) {
        if (m_rightClick == ClearColour)
            userSet(Color::none());
        else if (m_rightClick == ResetColour)
            userSet(m_default);
    }
}

} // namespace quillon
