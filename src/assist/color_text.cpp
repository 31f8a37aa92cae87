/*
 * Converts between Color values and the text that markup writes for them. ChangeHTMLColor writes
 * either a "#RRGGBB" code or an rgb(...) form, as the ColorTextStyle flags choose. ParseColorText
 * reads named colours, rgb(...) and hex codes back, and returns white for anything it cannot read.
 */
#include "color_text.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace quillon {

QByteArray ChangeHTMLColor(Color color, const ColorTextStyle &style)
{
    const int parts[3] = {color.red(), color.green(), color.blue()};
    QByteArray text;
    // The rgb(...) form needs both styleSheet and cssRgb; with either one unset, even a style
    // sheet gets a hex code.
    if (style.styleSheet && style.cssRgb) {
        text = style.lowerCase ? "rgb(" : "RGB(";
        for (int i = 0; i < 3; ++i) {
            if (i)
                text += ',';
            // Percentages are rounded to the nearest whole number: 128 becomes 128*100/255 =
            // 50.196, written as "50%".
            if (style.percent)
                text += QByteArray::number(int(std::lround(parts[i] * 100.0 / 255.0))) + '%';
            else
                text += QByteArray::number(parts[i]);
        }
        return text + ')';
    }
    text = "#";
    // Each part is padded to two upper-case digits, so red 255, green 0, blue 10 gives "#FF000A".
    // lowerCase then lowers the whole text to "#ff000a".
    for (int part : parts)
        text += QByteArray::number(part, 16).rightJustified(2, '0').toUpper();
    return style.lowerCase ? text.toLower() : text;
}

namespace {

struct NamedColor {
    const char *name;
    int r, g, b;
};
constexpr NamedColor kNamed[] = {
    {"black", 0, 0, 0},       {"silver", 192, 192, 192}, {"gray", 128, 128, 128}, {"white", 255, 255, 255},
    {"maroon", 128, 0, 0},    {"red", 255, 0, 0},        {"purple", 128, 0, 128}, {"fuchsia", 255, 0, 255},
    {"green", 0, 128, 0},     {"lime", 0, 255, 0},       {"olive", 128, 128, 0},  {"yellow", 255, 255, 0},
    {"navy", 0, 0, 128},      {"blue", 0, 0, 255},       {"teal", 0, 128, 128},   {"aqua", 0, 255, 255},
};

// Returns -1 when the number does not read, and the caller then gives white. A percentage is
// scaled first, so "50%" gives 127.5 and rounds to 128. Results are clamped, so "300" gives 255
// and "-5" gives 0.
int rgbComponent(QByteArray part)
{
    part = part.trimmed();
    bool percent = part.endsWith('%');
    if (percent)
        part.chop(1);
    bool ok = false;
    double value = part.trimmed().toDouble(&ok);
    if (!ok)
        return -1;
    if (percent)
        value = value * 255.0 / 100.0;
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

Color ParseColorText(QByteArrayView input)
{
    const Color white = Color::fromRgb(255, 255, 255);
    // Names and "rgb(" are matched on the lower-cased copy, and hex digits are read from the
    // trimmed text. Base-16 parsing accepts either case.
    QByteArray text = input.toByteArray().trimmed();
    QByteArray lower = text.toLower();
    for (const auto &named : kNamed)
        if (lower == named.name)
            return Color::fromRgb(named.r, named.g, named.b);

    if (lower.startsWith("rgb(")) {
        int close = lower.indexOf(')');
        // Without a ")" the rest of the text is used, so "rgb(1,2,3" reads the same as
        // "rgb(1,2,3)".
        QList<QByteArray> parts = lower.mid(4, close < 0 ? -1 : close - 4).split(',');
        if (parts.size() != 3)
            return white;
        int c[3];
        for (int i = 0; i < 3; ++i)
            if ((c[i] = rgbComponent(parts[i])) < 0)
                return white;
        return Color::fromRgb(c[0], c[1], c[2]);
    }

    if (text.startsWith('#'))
        text.remove(0, 1);
    // The short form doubles each digit, so "abc" becomes "aabbcc".
    if (text.size() == 3) {
        QByteArray wide;
        for (char c : text)
            wide += QByteArray(2, c);
        text = wide;
    }
    if (text.size() != 6)
        return white;
    bool ok = false;
    uint rgb = text.toUInt(&ok, 16);
    if (!ok)
        return white;
    // "FF8000" reads as 0xFF8000, which gives red 255, green 128 and blue 0.
    return Color::fromRgb(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

} // namespace quillon
