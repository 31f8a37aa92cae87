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

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

qsizetype lineStartOf(QByteArrayView text, qsizetype position)
{
    while (position > 0 && !isLineBreak(text[position - 1]))
        --position;
    return position;
}

// Follows the tags written on a line, so that a run typed right after one ("<p>em",
// "<p title="a>b">em") starts after its ">" instead of eating the tag's end.
class TagWatch {
public:
    // Takes the character at i; true when it belongs to a tag.
    bool step(QByteArrayView text, qsizetype i)
    {
        const char c = text[i];
        if (!m_inTag) {
            if (c == '<' && i + 1 < text.size()
                && (isLetter(text[i + 1]) || text[i + 1] == '/' || text[i + 1] == '!' || text[i + 1] == '?')) {
                m_inTag = true;
                return true;
            }
            return false;
        }
        if (m_quote) {
            if (c == m_quote)
                m_quote = 0;
        } else if ((c == '"' || c == '\'') && afterEquals(text, i)) {
            m_quote = c;
        } else if (c == '>') {
            m_inTag = false;
            m_lastEnd = i;
        }
        return true;
    }
    // The last ">" that ended a tag, or -1.
    qsizetype lastEnd() const { return m_lastEnd; }

private:
    // A quote opens a value only after "=".
    static bool afterEquals(QByteArrayView text, qsizetype i)
    {
        while (i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t'))
            --i;
        return i > 0 && text[i - 1] == '=';
    }

    bool m_inTag = false;
    char m_quote = 0;
    qsizetype m_lastEnd = -1;
};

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
    TagWatch tags;
    for (qsizetype i = lineStartOf(text, caret); i < caret; ++i)
        tags.step(text, i);
    if (tags.lastEnd() >= start)
        start = tags.lastEnd() + 1;
    return {start, end - start};
}

TextRange takeBracketedAbbreviation(QByteArrayView text, qsizetype caret)
{
    caret = qBound(qsizetype(0), caret, text.size());
    const qsizetype lineStart = lineStartOf(text, caret);

    // Walk the line once, cutting it into runs; brackets, braces and quotes hide the ends.
    int brackets = 0;
    int braces = 0;
    char quote = 0;
    TagWatch tags;
    qsizetype tagEnd = -1;   // the last ">" of a tag before the caret
    qsizetype runStart = lineStart;
    for (qsizetype i = lineStart;; ++i) {
        const bool atEnd = i >= text.size() || isLineBreak(text[i]);
        const char c = atEnd ? '\0' : text[i];
        const bool outside = brackets == 0 && braces == 0;
        const bool inTag = !atEnd && outside && tags.step(text, i);
        if (inTag && i < caret)
            tagEnd = tags.lastEnd();
        if (atEnd || (outside && endsRun(c))) {
            if (caret >= runStart && caret <= i) {
                const qsizetype start = tagEnd >= runStart ? tagEnd + 1 : runStart;
                return {start, i - start};
            }
            if (atEnd)
                return {caret, 0};
            runStart = i + 1;
            continue;
        }
        if (inTag)
            continue;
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
