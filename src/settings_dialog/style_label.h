#pragma once

// The label of a colouring class: it shows the class's font style; a click opens the style
// dialog, a right click clears the style.
#include <QLabel>

#include <functional>
#include <optional>

namespace quillon {

class StyleLabel : public QLabel {
    Q_OBJECT
public:
    // Asks for style bits; nullopt when cancelled. Tests install their own.
    using Chooser = std::function<std::optional<int>(int current, QWidget *parent)>;
    static void setChooser(Chooser chooser);

    explicit StyleLabel(QWidget *parent = nullptr);

    int fontStyle() const { return m_style; }
    void setFontStyle(int bits);

signals:
    void edited();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void userSet(int bits);
    int m_style = 0;
};

// The dialog "ﾌｫﾝﾄｽﾀｲﾙの設定": bold, italic and underline.
std::optional<int> askFontStyle(int current, QWidget *parent);

} // namespace quillon
