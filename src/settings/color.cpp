#include "settings/color.h"

#include "settings/ini_file.h"

namespace quillon {

namespace {

struct NamedColor {
    const char *name;
    quint32 value;
};

// The stored names; the first name listed for a value is the one written.
constexpr NamedColor Names[] = {
    {"clBlack", 0x000000},   {"clMaroon", 0x000080},  {"clGreen", 0x008000},    {"clOlive", 0x008080},
    {"clNavy", 0x800000},    {"clPurple", 0x800080},  {"clTeal", 0x808000},     {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},  {"clRed", 0x0000FF},     {"clLime", 0x00FF00},     {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},     {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
    {"clNone", Color::NoneValue}, {"clDefault", Color::DefaultValue},
    {"clLtGray", 0xC0C0C0},  {"clDkGray", 0x808080},
};

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<quint32> parseHex(QByteArrayView digits)
{
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    quint32 v = 0;
    for (char c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return std::nullopt;
        v = v << 4 | quint32(d);
    }
    return v;
}

} // namespace

QByteArray colorToString(Color c)
{
    for (const NamedColor &n : Names) {
        if (n.value == c.value)
            return n.name;
    }
    return '$' + QByteArray::number(c.value, 16).toUpper().rightJustified(8, '0');
}

std::optional<Color> colorFromString(QByteArrayView text)
{
    text = text.trimmed();
    for (const NamedColor &n : Names) {
        if (IniFile::namesEqual(text, n.name))
            return Color{n.value};
    }
    if (text.startsWith('$')) {
        if (auto v = parseHex(text.sliced(1)))
            return Color{*v};
        return std::nullopt;
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (auto v = parseHex(text.sliced(2)))
            return Color{*v};
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    // Negative values are the 32-bit pattern read as a signed integer.
    if (!ok || v < -0x80000000LL || v > 0xFFFFFFFFLL)
        return std::nullopt;
    return Color{quint32(v)};
}

Color colorFromString(QByteArrayView text, Color fallback)
{
    return colorFromString(text).value_or(fallback);
}

} // namespace quillon
