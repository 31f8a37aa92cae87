#include "abbreviation_take.h"

namespace quillon {

namespace {
bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool endsRun(char c)
{
    return c == ' ' || c == '\t' || isLineBreak(c) || c == '<';
}
} // namespace

TextRange takeAbbreviation(QByteArrayView text, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, text.size());
    qsizetype start = caret;
    while (start > 0 && !endsRun(text[start - 1]))
        --start;
    qsizetype end = caret;
    while (end < text.size() && !endsRun(text[end]))
        ++end;
    return {start, end - start};
}

TextRange takeBracketedAbbreviation(QByteArrayView text, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, text.size());
    qsizetype lineStart = caret;
    while (lineStart > 0 && !isLineBreak(text[lineStart - 1]))
        --lineStart;

    // Walk the line once, cutting it into runs; brackets, braces and quotes hide the ends.
    int brackets = 0;
    int braces = 0;
    char quote = 0;
    qsizetype runStart = lineStart;
    for (qsizetype i = lineStart;; ++i) {
        const bool atEnd = i >= text.size() || isLineBreak(text[i]);
        const char c = atEnd ? '\0' : text[i];
        const bool cut = atEnd || (brackets == 0 && braces == 0 && endsRun(c));
        if (cut) {
            if (caret >= runStart && caret <= i)
                return {runStart, i - runStart};
            if (atEnd)
                return {caret, 0};
            runStart = i + 1;
            continue;
        }
        if (c == '\\' && i + 1 < text.size() && !isLineBreak(text[i + 1])) {
            ++i;
        } else if (quote) {
            if (c == quote)
                quote = 0;
        } else if (braces > 0) {
            braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        } else if (brackets > 0) {
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == ']')
                --brackets;
        } else if (c == '[') {
            ++brackets;
        } else if (c == '{') {
            ++braces;
        }
    }
}

} // namespace quillon
