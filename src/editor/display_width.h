#pragma once

// Widths the user sees: columns, sizes, the fixed wrap width. One column for ASCII and half-width
// katakana, two for every other character, which matches the Shift-JIS byte count of Japanese
// text. Bytes that are not valid UTF-8 (raw documents) count one column each.
#include <cstddef>
#include <string_view>

namespace quillon {

constexpr int displayWidthOf(char32_t c)
{
    if (c < 0x80)
        return 1;
    if (c >= 0xFF61 && c <= 0xFF9F) // half-width katakana and its punctuation
        return 1;
    return 2;
}

// Length in bytes of the UTF-8 sequence starting at text[pos] (at least 1, also for invalid bytes),
// with its code point in *c (U+FFFD for an invalid byte, which still counts as width 1 below).
std::size_t decodeUtf8At(std::string_view text, std::size_t pos, char32_t *c, bool *valid = nullptr);

// Display width of a UTF-8 byte string.
std::size_t displayWidth(std::string_view utf8);

// Number of characters (a stray byte counts as one).
std::size_t characterCount(std::string_view utf8);

// The byte offset within line at which the display column column starts; a column inside a
// two-column character gives that character's start; past the end gives line.size().
std::size_t byteOffsetOfColumn(std::string_view line, std::size_t column);

} // namespace quillon
