#pragma once

// Reads an abbreviation: ">" child, "+" sibling, "^" up one level (repeatable), "*N" repeat,
// "$" numbers ("$$" zero-padded, "@-" counting down, "@N" starting at N), "#id", ".class",
// "[a=1 b="x y" c]", "{text}", "(…)" groups, "/" self-closing, and implicit element names
// (li in ul, td in tr, span in inline elements, else div).
#include "abbreviation_tree.h"
#include "platform/parse_error.h"

#include <string_view>
#include <variant>

namespace quillon::abbreviation {

// The expanded tree, or why not and where (byte offset). More than kMaxElements elements and
// texts is an error, found before they are all made.
std::variant<Tree, ParseError> parse(std::string_view abbreviation);

// The element written in place of a missing name, under a parent element (empty: none).
std::string implicitName(std::string_view parent);
// Elements laid out inline: an implicit child of one is a span, and they do not break lines.
bool isInlineElement(std::string_view name);

} // namespace quillon::abbreviation
