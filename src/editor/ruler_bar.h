#pragma once

// The ruler strip above an editor's text: a tick per display column, a longer tick and the
// column number every gauge range, and the caret's column marked. It follows the caret and the
// horizontal scroll of its editor.
#include <QColor>
#include <QWidget>

namespace quillon {

class Editor;

class RulerBar : public QWidget {
    Q_OBJECT
public:
    // Put into the editor's layout above its text.
    explicit RulerBar(Editor &editor);

    void setGaugeRange(int columns);
    int gaugeRange() const { return m_gauge; }
    void setColors(const QColor &ticks, const QColor &background, const QColor &mark);
    QColor tickColor() const { return m_ticks; }
    QColor backgroundColor() const { return m_background; }
    QColor markColor() const { return m_mark; }

    // The text's first column and the caret, in the ruler's pixels.
    int textOrigin() const;
    int caretX() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Editor &m_editor;
    int m_gauge = 10;
    QColor m_ticks{Qt::gray}, m_background{Qt::white}, m_mark{Qt::blue};
};

} // namespace quillon
