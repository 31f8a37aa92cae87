#pragma once

#include <cstddef>
#include <string>

namespace quillon {

// A parse failure: what went wrong and the byte offset where it was found.
struct ParseError {
    std::string message;
    std::size_t position = 0;
};

} // namespace quillon
