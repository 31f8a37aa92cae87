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

// A ">" that closes a tag: going left from it, a "<" comes before any other ">" on its line.
bool closesTag(QByteArrayView text, qsizetype at)
{
    for (qsizetype i = at - 1; i >= 0; --i) {
        const char c = text[i];
        if (c == '<')
            return true;
        if (c == '>' || isLineBreak(c))
            return false;
    }
    return false;
}

// A run typed right after a tag ("<p>em", "<p class=x>em") starts after that tag, not inside it.
TextRange afterTag(QByteArrayView text, TextRange run, qsizetype caret)
{
    for (qsizetype i = caret - 1; i >= run.start; --i) {
        if (text[i] == '>' && closesTag(text, i))
            return {i + 1, run.start + run.length - (i + 1)};
    }
    return run;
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
    return afterTag(text, {start, end - start}, caret);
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
    qsizetype tagEnd = -1;   // the last ">" outside brackets before the caret that closes a tag
    for (qsizetype i = lineStart;; ++i) {
        const bool atEnd = i >= text.size() || isLineBreak(text[i]);
        const char c = atEnd ? '\0' : text[i];
        const bool cut = atEnd || (brackets == 0 && braces == 0 && endsRun(c));
        if (cut) {
            if (caret >= runStart && caret <= i) {
                if (tagEnd >= runStart)
                    return {tagEnd + 1, i - (tagEnd + 1)};
                return {runStart, i - runStart};
            }
            if (atEnd)
                return {caret, 0};
            runStart = i + 1;
            continue;
        }
        if (c == '>' && brackets == 0 && braces == 0 && i < caret && closesTag(text, i))
            tagEnd = i;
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
