#pragma once

// The token kind at a byte offset of a UTF-8 text, found by our own scan rather than the lexer's
// styles, which the control computes lazily and only for what is shown.
#include "editor/token_kind.h"

#include <cstddef>
#include <string_view>

namespace quillon {

// The kind of the token that holds the byte at offset (the byte right of the caret). The scan
// runs from the start of the text, so the answer never depends on what was painted.
TokenKind classifyToken(std::string_view text, std::size_t offset, TokenLanguage language);

} // namespace quillon
