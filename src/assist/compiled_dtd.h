#pragma once

// The compiled DTD text: five sections, each closed by 0x01 (empty elements, omissible end tags,
// element names, element declarations, parameter entities).
#include "platform/parse_error.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillon {

struct CompiledDtd {
    std::string emptyElements;              // "<br><img>..."
    std::string omissibleEnd;               // same form
    std::vector<std::string> elementNames;  // source order and case
    std::vector<std::string> elementDecls;  // parallel to elementNames
    std::vector<std::string> entityLines;   // "%name;" TAB value
};

// Fails when a section is missing or names and declarations are not parallel: either would make
// every later lookup answer for the wrong element. Bytes after the fifth 0x01 are ignored.
std::variant<CompiledDtd, ParseError> parseCompiledDtd(std::string_view bytes);

// Lines of a section, split at CR LF; the CR LF after the last line does not make an empty line.
std::vector<std::string> splitCrLfLines(std::string_view section);

} // namespace quillon
