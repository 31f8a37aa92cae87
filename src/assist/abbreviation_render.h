#pragma once

// Writes an expanded abbreviation as markup. Unformatted, it is one line with names as written;
// formatted, it follows the document's grammar: the tag case, the XHTML form of empty
// elements, one indent step per level for block content, and the given line end.
#include "abbreviation_tree.h"

#include <functional>
#include <string>
#include <string_view>

namespace quillon::abbreviation {

enum class NameCase { AsWritten, Lower, Upper };

struct RenderStyle {
    bool format = false;
    NameCase elementCase = NameCase::AsWritten;
    NameCase attributeCase = NameCase::AsWritten;
    bool xhtml = false;                 // empty elements end in " />"
    std::string indent = "\t";          // one step
    std::string baseIndent;             // the leading blanks of the line the markup goes into
    std::string newline = "\r\n";
    // Elements that have no content by the grammar; without it only "/" makes one.
    std::function<bool(std::string_view)> isEmptyElement;
};

struct Rendered {
    std::string text;
    // Where the caret goes: the first empty attribute value or empty content, else the end.
    std::size_t caret = 0;
};

Rendered render(const Tree &tree, const RenderStyle &style);

// Attributes that stand for themselves: given without a value they are written name="name".
bool isBooleanAttribute(std::string_view name);

} // namespace quillon::abbreviation
