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

// The token that holds the byte at offset: its kind, its byte range [start, end) and, for an
// attribute name, "=" or value inside a tag, the name of the attribute it belongs to (empty
// elsewhere). Addresses and mail addresses cover only the address itself.
struct TokenSpan {
    TokenKind kind = TokenKind::None;
    std::size_t start = 0;
    std::size_t end = 0;
    std::string_view attribute;
};
TokenSpan tokenAt(std::string_view text, std::size_t offset, TokenLanguage language);

} // namespace quillon
