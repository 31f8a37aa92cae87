#pragma once

#include <QString>

namespace quillon {

// Why a parser refused its input, and where (a byte offset into that input).
struct ParseError {
    QString message;
    qsizetype position = 0;
};

} // namespace quillon
