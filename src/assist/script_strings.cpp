/*
 * Finds the Perl or PHP print or echo string that holds a caret, as byte offsets into the text.
 * printStringAround walks left from the caret and tests each byte for a keyword.
 * stringAfterKeyword skips what may stand between the keyword and the string, then picks the
 * delimiter. closingDelimiter or hereDocument finds where the contents end.
 */
#include "script_strings.h"

#include <algorithm>

namespace quillon {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

// The caller passes `word` in lower case, because only the text side is folded. The result is
// false when the word would run past the text's end.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    if (at + word.size() > text.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[at + i]) != word[i])
            return false;
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isHandleChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '('
           || c == ')' || isBlank(c);
}

// Index of the unescaped closing delimiter at or after `from`, or the end of the text.
std::size_t closingDelimiter(std::string_view text, std::size_t from, char close)
{
    std::size_t i = from;
    while (i < text.size()) {
        // A backslash skips the byte after it, so an escaped delimiter never closes. When that
        // skip runs past the end, the loop stops and the text's end is returned, so an unclosed
        // string reaches to the end.
        if (text[i] == '\\') {
            i += 2;
            continue;
        }
        if (text[i] == close)
            return i;
        ++i;
    }
    return text.size();
}

std::optional<ScriptString> hereDocument(std::string_view text, std::size_t afterMarker)
{
    std::size_t lineEnd = text.find_first_of("\r\n", afterMarker);
    if (lineEnd == std::string_view::npos)
        lineEnd = text.size();
    // The terminator is the rest of the marker's line, cleaned up. For <<"EOT"; the trailing
    // blanks and ';' go first, then the quotes, then the leading blanks, leaving EOT. An empty
    // result opens no here-document.
    std::string terminator(text.substr(afterMarker, lineEnd - afterMarker));
    while (!terminator.empty() && (terminator.back() == ' ' || terminator.back() == '\t'))
        terminator.pop_back();
    if (!terminator.empty() && terminator.back() == ';')
        terminator.pop_back();
    std::erase_if(terminator, [](char c) { return c == '"' || c == '\''; });
    std::size_t start = terminator.find_first_not_of(" \t");
    terminator.erase(0, start == std::string::npos ? terminator.size() : start);
    if (terminator.empty())
        return std::nullopt;

    std::size_t bodyStart = lineEnd;
    if (bodyStart < text.size() && text[bodyStart] == '\r')
        ++bodyStart;
    if (bodyStart < text.size() && text[bodyStart] == '\n')
        ++bodyStart;
    std::size_t line = bodyStart;
    while (line < text.size()) {
        std::size_t next = text.find_first_of("\r\n", line);
        std::size_t stop = next == std::string_view::npos ? text.size() : next;
        // A line closes the body only when it equals the terminator exactly. For the text print
        // <<EOT; LF hi LF EOT, the body starts at 13, the match is found at 16, and the end is
        // pulled back over the LF to 15, giving hi.
        if (text.substr(line, stop - line) == terminator) {
            // The body ends at the line break before the terminator line.
            std::size_t end = line;
            if (end > bodyStart && text[end - 1] == '\n')
                --end;
            if (end > bodyStart && text[end - 1] == '\r')
                --end;
            return ScriptString{bodyStart, end};
        }
        if (next == std::string_view::npos)
            break;
        line = next + 1;
    }
    // When no terminator line is found, the body runs to the end of the text.
    return ScriptString{bodyStart, text.size()};
}

// The string a keyword ending at `at` opens; nullopt when the keyword opens none.
std::optional<ScriptString> stringAfterKeyword(std::string_view text, std::size_t at, bool php)
{
    std::size_t i = at;
    while (i < text.size() && isHandleChar(text[i]))
        ++i;   // blanks, a file handle or call, q / qq
    if (i >= text.size())
        return std::nullopt;
    char c = text[i];
    if (c == '"' || c == '\'' || c == '/' || c == '|')
        return ScriptString{i + 1, closingDelimiter(text, i + 1, c)};
    if (c == '{')
        return ScriptString{i + 1, closingDelimiter(text, i + 1, '}')};
    if (c == '<' && i + 1 < text.size() && text[i + 1] == '<') {
        std::size_t marker = i + 2;
        // PHP writes <<<, so the third '<' is stepped over before the marker is read.
        if (php && marker < text.size() && text[marker] == '<')
            ++marker;
        return hereDocument(text, marker);
    }
    return std::nullopt;
}

} // namespace

std::optional<ScriptString> printStringAround(std::string_view text, std::size_t caret, bool php)
{
    caret = std::min(caret, text.size());
    // k counts down from caret-1 to 0, so the nearest keyword left of the caret is tried first. A
    // keyword that opens no string is passed over, but the first one that does open a string
    // decides the answer alone.
    for (std::size_t k = caret; k-- > 0;) {
        std::size_t keywordEnd = 0;
        if (startsWithNoCase(text, k, "print"))
            keywordEnd = k + 5;
        else if (startsWithNoCase(text, k, "echo"))
            keywordEnd = k + 4;
        else
            continue;
        auto string = stringAfterKeyword(text, keywordEnd, php);
        if (!string)
            continue;
        // Inside when the contents start at or before the caret and end at or after the byte
        // before it (so the caret may stand right before the closing delimiter).
        if (string->begin <= caret && string->end >= caret)
            return string;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quillon
