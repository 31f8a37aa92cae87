#pragma once

#include <QString>

#include <concepts>
#include <string>

namespace quillon {

// Why a parser refused its input, and where (a byte offset into that input).
// Parsers return std::variant<Result, ParseError>.
struct ParseError {
    QString message;
    qsizetype position = 0;

    ParseError() = default;
    ParseError(QString why, std::integral auto at) : message(std::move(why)), position(qsizetype(at)) {}
    ParseError(const std::string &why, std::integral auto at) : message(QString::fromStdString(why)), position(qsizetype(at)) {}
    ParseError(const char *why, std::integral auto at) : message(QString::fromUtf8(why)), position(qsizetype(at)) {}
};

} // namespace quillon
