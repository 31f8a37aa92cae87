#pragma once

// Splitting one tag into its element name and attributes (the tag attribute lists that the
// candidate lists and the element dialogs read right after parsing).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct TagAttribute {
    std::string name;
    std::string value;
    bool hasValue = true;   // false for a bare attribute such as "checked"
    friend bool operator==(const TagAttribute &, const TagAttribute &) = default;
};

struct ParsedTag {
    std::string element;   // as written, or a label for special markup ("コメント", ...)
    std::vector<TagAttribute> attributes;
};

// Labels for markup that has no element name.
inline constexpr const char *kCommentLabel = "コメント";
inline constexpr const char *kCdataLabel = "CDATAセクション";
inline constexpr const char *kDoctypeLabel = "DOCTYPE宣言";
inline constexpr const char *kXmlDeclarationLabel = "XML宣言";

// Parses a tag text ("<a href=x>" or a selection holding one). Quotes escaped with a backslash
// belong to the value they stand in, as in a script's string.
ParsedTag ParseHTMLMaster(std::string_view tagText);

// Parses the selection when there is one, else the tag around the caret.
ParsedTag HTMLParser(std::string_view text, std::size_t caret, std::string_view selection);

} // namespace quillon
