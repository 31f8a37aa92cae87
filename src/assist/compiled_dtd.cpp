/*
 * Cuts compiled DTD bytes at each 0x01 into five sections. The first two are kept as whole
 * strings, and the last three are split into CR LF lines. splitCrLfLines does the line splitting
 * for parseCompiledDtd.
 */
#include "compiled_dtd.h"

namespace quillon {

std::vector<std::string> splitCrLfLines(std::string_view section)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty section gives no lines. "a\r\nb\r\n" gives "a" and "b", because the loop ends once
    // start reaches the end. "a\r\n\r\nb" keeps its empty middle line.
    while (start < section.size()) {
        auto end = section.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(section.substr(start));
            break;
        }
        lines.emplace_back(section.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::variant<CompiledDtd, ParseError> parseCompiledDtd(std::string_view bytes)
{
    std::string_view sections[5];
    std::size_t start = 0;
    for (int n = 0; n < 5; ++n) {
        // With fewer than five 0x01 bytes this fails, and the error points at the end of the
        // input.
        auto end = bytes.find('\x01', start);
        if (end == std::string_view::npos)
            return ParseError{"the compiled DTD ends inside section " + std::to_string(n), bytes.size()};
        sections[n] = bytes.substr(start, end - start);
        start = end + 1;
    }
    CompiledDtd dtd;
    dtd.emptyElements = std::string(sections[0]);
    dtd.omissibleEnd = std::string(sections[1]);
    dtd.elementNames = splitCrLfLines(sections[2]);
    dtd.elementDecls = splitCrLfLines(sections[3]);
    dtd.entityLines = splitCrLfLines(sections[4]);
    // The reported offset is where the declarations section starts.
    if (dtd.elementNames.size() != dtd.elementDecls.size())
        return ParseError{std::to_string(dtd.elementNames.size()) + " element names but "
                              + std::to_string(dtd.elementDecls.size()) + " declarations",
                          std::size_t(sections[3].data() - bytes.data())};
    return dtd;
}

} // namespace quillon
