#pragma once

// The text operations of the compiled DTDs: parameter-entity expansion, content model to name
// list, attribute declaration to tokens. All work on bytes (0xFF is the token mark).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillon {

// Section 4 of a compiled DTD: "%name;" TAB value lines, the first line of a name in force.
class EntityTable {
public:
    EntityTable() = default;
    explicit EntityTable(std::vector<std::string> lines);

    const std::vector<std::string> &lines() const { return m_lines; }
    // The value of "%name;" (reference form), or nullptr when no line declares it.
    const std::string *find(const std::string &reference) const;

private:
    std::vector<std::string> m_lines;
    std::unordered_map<std::string, std::string> m_first;
};

// Nesting beyond this expands to nothing, so a cyclic entity cannot run away.
inline constexpr int kEntityDepthLimit = 32;

// Every "%name" reference replaced by its value, expanded again by the same rule; the name runs to
// the first NUL, TAB, LF, CR, blank, ";" or "|"; a closing ";" is consumed; unknown names vanish.
std::string RepEntity(std::string_view text, const EntityTable &entities);

// A content model as a "|"-separated list of the names it mentions; an exclusion "-(...)" or an
// inclusion "+(...)" ends the list.
std::string ConvertREX(std::string_view model);

// An attribute declaration as tokens, each preceded by 0xFF: literals with their quotes, groups
// without blanks, SGML comments dropped.
std::string TrimATTLIST(std::string_view text);

// Splits at a separator byte, keeping empty pieces.
std::vector<std::string> splitBytes(std::string_view text, char separator);
std::string lowerAscii(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace quillon
