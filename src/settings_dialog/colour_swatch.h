#pragma once

// A colour swatch of the settings dialog: a left click asks for a colour, a right click clears
// it to "no colour" (drawn cross-hatched) or resets it to its default, as the page decides.
#include "settings/color.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace quillon {

class ColourSwatch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(RightClick rightClick READ rightClick WRITE setRightClick)
public:
    enum RightClick { IgnoreRightClick, ClearColour, ResetColour };
    Q_ENUM(RightClick)

    // Asks the user for a colour; nullopt when cancelled. Tests install their own.
    using Chooser = std::function<std::optional<Color>(Color current, QWidget *parent)>;
    static void setChooser(Chooser chooser); // an empty function restores the colour dialog
    static std::optional<Color> chooseColor(Color current, QWidget *parent);

    explicit ColourSwatch(QWidget *parent = nullptr);

    Color color() const { return m_color; }
    void setColor(Color color);
    Color defaultColor() const { return m_default; }
    void setDefaultColor(Color color) { m_default = color; }
    RightClick rightClick() const { return m_rightClick; }
    void setRightClick(RightClick r) { m_rightClick = r; }

    QSize sizeHint() const override { return {40, 17}; }

signals:
    // Only for changes by the user, not for setColor.
    void edited();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void userSet(Color color);

    Color m_color;
    Color m_default;
    RightClick m_rightClick = IgnoreRightClick;
};

} // namespace quillon
