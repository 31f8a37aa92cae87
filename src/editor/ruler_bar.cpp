/*
 * Draws a column ruler strip and puts it first in the editor's vertical layout. Pixel positions
 * come from the Scintilla control through SendScintilla and are moved from the viewport into the
 * ruler's coordinates through their common Editor ancestor. paintEvent combines textOrigin, caretX
 * and the editor's column width to place the ticks, the numbers and the caret cell.
 */
#include "editor/ruler_bar.h"

#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {

using Base = QsciScintillaBase;
constexpr int MarginCount = 5; // the control's margins 0-4

} // namespace

RulerBar::RulerBar(Editor &editor) : QWidget(&editor), m_editor(editor)
{
    setObjectName(QStringLiteral("ruler"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (auto *layout = qobject_cast<QVBoxLayout *>(editor.layout()))
        layout->insertWidget(0, this);
    // Scrolling, caret moves and restyling all end in an update notice of the control.
    connect(editor.view(), &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { update(); });
}

void RulerBar::setGaugeRange(int columns)
{
    // Zero or negative ranges fall back to 10, so the modulo in paintEvent never divides by zero.
    m_gauge = columns > 0 ? columns : 10;
    update();
}

void RulerBar::setColors(const QColor &ticks, const QColor &background, const QColor &mark)
{
    m_ticks = ticks;
    m_background = background;
    m_mark = mark;
    update();
}

QSize RulerBar::sizeHint() const
{
    return {QWidget::sizeHint().width(), fontMetrics().height() + 6};
}

int RulerBar::textOrigin() const
{
    QsciScintilla *view = m_editor.view();
    // Column 0 starts at the left margin plus the widths of all five margins, minus the horizontal
    // scroll offset, so it is negative once the view is scrolled far enough.
    long x = view->SendScintilla(Base::SCI_GETMARGINLEFT) - view->SendScintilla(Base::SCI_GETXOFFSET);
    for (int m = 0; m < MarginCount; ++m)
        x += view->SendScintilla(Base::SCI_GETMARGINWIDTHN, m);
    // Adds the viewport's offset and subtracts the ruler's offset, both measured from the editor,
    // to turn viewport x into ruler x.
    return int(x) + view->viewport()->mapTo(&m_editor, QPoint(0, 0)).x() - mapTo(&m_editor, QPoint(0, 0)).x();
}

int RulerBar::caretX() const
{
    QsciScintilla *view = m_editor.view();
    const long pos = view->SendScintilla(Base::SCI_GETCURRENTPOS);
    return int(view->SendScintilla(Base::SCI_POINTXFROMPOSITION, 0, pos)) +
           view->viewport()->mapTo(&m_editor, QPoint(0, 0)).x() - mapTo(&m_editor, QPoint(0, 0)).x();
}

void RulerBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    const int origin = textOrigin();
    const int cw = m_editor.columnWidth();
    const int h = height();

    // The caret's column as a filled cell.
    p.fillRect(QRect(caretX(), h / 2, cw, h - h / 2), m_mark);

    p.setPen(m_ticks);
    p.drawLine(0, h - 1, width(), h - 1);
    // Drawing starts at the first column that could be visible: origin -35 with column width 10
    // gives first 3, and column 3 (x -5) is then skipped by the check below.
    const int first = std::max(0, (0 - origin) / cw);
    const int last = (width() - origin) / cw + 1;
    const QFontMetrics fm = fontMetrics();
    for (int col = first; col <= last; ++col) {
        const int x = origin + col * cw;
        if (x < 0)
            continue;
        int tick = h / 5;
        // With gauge 10, column 20 gets a half-height tick and a number, column 5 a third-height
        // tick, and the rest a fifth. Odd gauges have no middle tick, and column 0 gets no number.
        if (col % m_gauge == 0)
            tick = h / 2;
        else if (m_gauge % 2 == 0 && col % (m_gauge / 2) == 0)
            tick = h / 3;
        p.drawLine(x, h - 1 - tick, x, h - 1);
        if (col % m_gauge == 0 && col > 0)
            p.drawText(x + 2, fm.ascent() + 1, QString::number(col));
    }
}

} // namespace quillon
