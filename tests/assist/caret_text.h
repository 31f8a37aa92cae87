#pragma once

// Test input with the caret written into it as "‸".
#include <QByteArray>

#include <cstddef>
#include <string>

namespace quillon::testing {

struct CaretText {
    std::string text;
    std::size_t caret = 0;
};

inline CaretText caretText(const QByteArray &marked)
{
    static const std::string marker = "‸";
    std::string s = marked.toStdString();
    std::size_t at = s.find(marker);
    if (at == std::string::npos)
        return {s, s.size()};
    s.erase(at, marker.size());
    return {s, at};
}

} // namespace quillon::testing
