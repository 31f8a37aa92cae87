#pragma once

// Rules of a style sheet as completion and the style-sheet lists read them: each rule's selector
// text and its declarations, comments and HTML comment marks left out, at-rule blocks (@media)
// read for the rules inside them.
#include "platform/parse_error.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillon {

struct StyleRule {
    std::string selector;       // as written, blanks collapsed
    std::string declarations;   // between the braces, blanks collapsed, trimmed
    std::size_t position = 0;   // of the selector's first byte
    friend bool operator==(const StyleRule &, const StyleRule &) = default;
};

// A comment or a block left open is an error at its opening byte.
std::variant<std::vector<StyleRule>, ParseError> ParseStyleSheet(std::string_view css);

// The last compound of one selector ("ul li.note" -> element "li", class "note").
struct SelectorSubject {
    std::string element;   // empty, "*" or a name as written
    std::string className; // the first class, empty when none
    std::string id;        // empty when none
};
SelectorSubject selectorSubject(std::string_view selector);

// The selectors of a group ("h1, p.x" -> "h1", "p.x"), trimmed.
std::vector<std::string> splitSelectorGroup(std::string_view group);

} // namespace quillon
