#pragma once

// Colours as markup writes them ("#RRGGBB", or rgb(...) in style sheets) and read back.
#include "settings/color.h"

#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

struct ColorTextStyle {
    bool lowerCase = false;      // chkColorCodeLC
    bool styleSheet = false;     // the active document is a style sheet
    bool cssRgb = false;         // chkCSSColorRGB
    bool percent = false;        // chkRGBColorPercent
};

QByteArray ChangeHTMLColor(Color color, const ColorTextStyle &style);

// The sixteen HTML colour names, "#rgb", "#rrggbb" (the "#" optional) and "rgb(r,g,b)" with
// numbers or percentages. Anything else is white.
Color ParseColorText(QByteArrayView text);

} // namespace quillon
