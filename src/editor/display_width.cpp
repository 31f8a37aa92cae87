#include "editor/display_width.h"

namespace quillon {

std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t *c, bool *valid)
{
    const auto b0 = static_cast<unsigned char>(text[pos]);
    auto fail = [&]() -> std::size_t {
        *c = 0xFFFD;
        if (valid)
            *valid = false;
        return 1;
    };
    if (valid)
        *valid = true;
    if (b0 < 0x80) {
        *c = b0;
        return 1;
    }
    std::size_t len;
    char32_t cp;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        return fail();
    }
    if (pos + len > text.size())
        return fail();
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80)
            return fail();
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        || (cp >= 0xD800 && cp <= 0xDFFF))
        return fail();
    *c = cp;
    return len;
}

std::size_t displayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[pos]);
        if (b < 0x80) { // the common case, without decoding
            ++width;
            ++pos;
            continue;
        }
        char32_t c;
        bool valid;
        pos += decodeUtf8At(utf8, pos, &c, &valid);
        width += valid ? displayWidthOf(c) : 1;
    }
    return width;
}

std::size_t characterCount(std::string_view utf8)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c;
        pos += decodeUtf8At(utf8, pos, &c);
        ++count;
    }
    return count;
}

std::size_t byteOffsetOfColumn(std::string_view line, std::size_t column)
{
    std::size_t width = 0;
    std::size_t pos = 0;
    while (pos < line.size()) {
        char32_t c;
        bool valid;
        const std::size_t len = decodeUtf8At(line, pos, &c, &valid);
        const std::size_t w = valid ? displayWidthOf(c) : 1;
        if (width + w > column)
            return pos;
        width += w;
        pos += len;
    }
    return pos;
}

} // namespace quillon
