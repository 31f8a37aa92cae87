#pragma once

// Subroutine declarations of Perl ("sub name {") and functions of PHP ("function &name(") in a
// script's text: one scan, used by the Ctrl+click jump and by completion's "&" list.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quillon {

enum class ScriptDialect { Perl, Php };

struct Declaration {
    std::string_view name;
    std::size_t position = 0; // the keyword's first byte
    friend bool operator==(const Declaration &, const Declaration &) = default;
};

// Every declaration in text order. Perl: "sub" (any case) after a non-word byte, blanks, the
// name, blanks, "{". PHP: "function" (any case) after a non-word byte, blanks, an optional "&"
// with blanks, the name, blanks, "(".
std::vector<Declaration> scanDeclarations(std::string_view text, ScriptDialect dialect);

// The name a call at offset names: the run of letters, digits and "_" around offset. Perl counts
// it only right after "&"; PHP only when it is not a variable (no "$" before it).
std::optional<std::string_view> calledNameAt(std::string_view text, std::size_t offset, ScriptDialect dialect);

// Where the first declaration of name starts (PHP compares names without case, as PHP does).
std::optional<std::size_t> findDeclaration(std::string_view text, std::string_view name, ScriptDialect dialect);

} // namespace quillon
