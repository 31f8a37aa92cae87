#pragma once

#include <QLabel>
#include <QList>
#include <QWidget>

namespace quillon {

// The nine panels of the main status bar: 0 transient notes, 1 caret, 2 size, 3 modified,
// 4 file type, 5 input mode, 6 encoding, 7 line ends, 8 unused.
class StatusPanels : public QWidget {
    Q_OBJECT
public:
    static constexpr int Count = 9;
    explicit StatusPanels(QWidget *parent = nullptr);

    void setText(int panel, const QString &text);
    QString text(int panel) const;
    QLabel *panel(int index) const { return m_panels.at(index); }
    // Empties panels 0 to last.
    void clear(int last = Count - 2);

signals:
    void panelClicked(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QLabel *> m_panels;
};

} // namespace quillon
