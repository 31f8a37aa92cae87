#pragma once

// The word a double click selects: one run of kanji, of hiragana, of katakana, or of Latin
// letters and digits, around a byte offset of UTF-8 text.
#include <cstddef>
#include <string_view>

namespace quillon {

enum class WordClass { Other, Blank, LatinOrDigit, Hiragana, Katakana, Kanji };

WordClass wordClassOf(char32_t c);

struct WordRange {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The run of one class that holds the character at offset (an offset inside a character counts
// as that character). A character of no word class is a word of its own; a line end or the end
// of the text gives an empty range at offset.
WordRange wordAt(std::string_view text, std::size_t offset);

} // namespace quillon
