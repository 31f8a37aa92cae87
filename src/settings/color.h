#pragma once

// Colours and font styles as the data files store them.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace quillon {

// A colour in the stored 32-bit form: low byte red, then green, then blue (0x00BBGGRR).
// Values with a non-zero top byte are special, such as None ("no colour": leave it unchanged).
struct Color {
    quint32 value = 0;

    static constexpr quint32 NoneValue = 0x1FFFFFFF;
    static constexpr quint32 DefaultValue = 0x20000000;

    static constexpr Color none() { return {NoneValue}; }
    static constexpr Color fromRgb(int r, int g, int b) { return {quint32(r) | quint32(g) << 8 | quint32(b) << 16}; }

    constexpr bool isNone() const { return value == NoneValue; }
    constexpr bool isRgb() const { return (value >> 24) == 0; }
    constexpr int red() const { return int(value & 0xFF); }
    constexpr int green() const { return int((value >> 8) & 0xFF); }
    constexpr int blue() const { return int((value >> 16) & 0xFF); }
    // 0xRRGGBB, the order QColor::fromRgb(uint) expects.
    constexpr quint32 toRgb() const { return quint32(red()) << 16 | quint32(green()) << 8 | quint32(blue()); }

    friend constexpr bool operator==(Color, Color) = default;
};

// "clNavy", "clNone" for the named colours, else "$" + eight upper-case hex digits.
QByteArray colorToString(Color c);
// Accepts the names (any ASCII case), "$" + hex digits, "0x" + hex digits and decimal integers.
// nullopt for anything else; callers then keep their default.
std::optional<Color> colorFromString(QByteArrayView text);
Color colorFromString(QByteArrayView text, Color fallback);

// Font style bits: bold 1, italic 2, underline 4, strike-out 8. Only the low four bits count.
enum FontStyleBit : int { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };
constexpr int fontStyleFromInt(int bits) { return bits & 0xF; }
constexpr int fontStyleToInt(int style) { return style & 0xF; }

} // namespace quillon
