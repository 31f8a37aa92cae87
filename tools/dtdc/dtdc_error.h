#pragma once

#include <cstddef>
#include <string>

namespace quillon::dtdc {

// A fault in a DTD source: what went wrong, in which file, at which byte offset of that file.
struct ParseError {
    std::string message;
    std::string file;
    std::size_t position = 0;

    std::string describe() const
    {
        return file + ":" + std::to_string(position) + ": " + message;
    }
};

} // namespace quillon::dtdc
