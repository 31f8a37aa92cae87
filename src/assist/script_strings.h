#pragma once

// The string of a Perl or PHP print / echo statement that holds the caret: the place where a
// script writes HTML.
#include <cstddef>
#include <optional>
#include <string_view>

namespace quillon {

struct ScriptString {
    std::size_t begin = 0;   // first byte of the contents
    std::size_t end = 0;     // one past the last byte of the contents
};

// Finds the nearest print or echo left of the caret that opens a string: "...", '...', /.../,
// |...|, {...} (optionally after a file handle or call and q / qq), or a here-document ("<<", and
// in PHP "<<<"). nullopt when that string does not hold the caret.
std::optional<ScriptString> printStringAround(std::string_view text, std::size_t caret, bool php);

} // namespace quillon
