/*
 * Reads a style sheet into rules for completion. A first pass blanks comments and HTML comment
 * marks without moving any byte. A second pass cuts the text at braces into selector and
 * declaration pairs, each with its byte position. Every scan skips quoted strings, so braces and
 * comment marks inside them count for nothing. splitSelectorGroup and selectorSubject then take a
 * selector apart.
 */
#include "style_sheet_rules.h"

#include <cctype>

namespace quillon {

namespace {

bool cssBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// Blanks at either end are dropped and inner runs become one space, so "  color:  red  " gives
// "color: red".
std::string collapsedBlanks(std::string_view s)
{
    std::string out;
    bool blank = false;
    for (char c : s) {
        if (cssBlank(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Skips a quoted string starting at i (the quote); returns the index after its closing quote.
std::size_t skipCssString(std::string_view s, std::size_t i)
{
    // A backslash escapes the next byte. An unclosed string ends at the text's end, and the
    // returned index never passes it.
    const char quote = s[i++];
    while (i < s.size() && s[i] != quote) {
        if (s[i] == '\\')
            ++i;
        ++i;
    }
    return std::min(i + 1, s.size());
}

} // namespace

std::variant<std::vector<StyleRule>, ParseError> ParseStyleSheet(std::string_view css)
{
    // Comments go first, replaced by a blank so positions stay those of the input.
    std::string text(css);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\'') {
            i = skipCssString(text, i) - 1;
            continue;
        }
        if (text.compare(i, 2, "/*") == 0) {
            std::size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                return ParseError("コメントが閉じていません", i);
            // Line breaks inside the comment are kept, so the line of every later position stays
            // the same.
            for (std::size_t k = i; k < end + 2; ++k)
                if (text[k] != '\r' && text[k] != '\n')
                    text[k] = ' ';
            i = end + 1;
        } else if (text.compare(i, 4, "<!--") == 0) {
            text.replace(i, 4, "    ");
            i += 3;
        } else if (text.compare(i, 3, "-->") == 0) {
            text.replace(i, 3, "   ");
            i += 2;
        }
    }

    std::vector<StyleRule> rules;
    std::size_t start = 0;   // start of the current prelude
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = skipCssString(text, i);
            continue;
        }
        if (c == ';' ) {
            // A statement at-rule (@import, @charset) or a stray declaration: nothing to keep.
            start = ++i;
            continue;
        }
        if (c == '}') {   // the end of an @media block, or a stray brace
            start = ++i;
            continue;
        }
        if (c != '{') {
            ++i;
            continue;
        }
        // The prelude is everything since the last ';', '}' or block opening, so a selector never
        // takes in the previous rule.
        std::string prelude = collapsedBlanks(std::string_view(text).substr(start, i - start));
        if (!prelude.empty() && prelude[0] == '@') {
            // A block of rules (@media) is read for its rules; a block of declarations (@page,
            // @font-face) is skipped whole.
            if (prelude.starts_with("@media") || prelude.starts_with("@supports")) {
                // Only the @media or @supports brace is passed over. The rules inside are read as
                // ordinary rules, and the block's own closing '}' just resets the prelude.
                start = ++i;
                continue;
            }
            // Other at-rule blocks are skipped by counting nested braces. A block left open is an
            // error at its '{'.
            int depth = 1;
            std::size_t k = i + 1;
            for (; k < text.size() && depth > 0; ++k) {
                if (text[k] == '"' || text[k] == '\'') {
                    k = skipCssString(text, k) - 1;
                    continue;
                }
                depth += text[k] == '{' ? 1 : text[k] == '}' ? -1 : 0;
            }
            if (depth > 0)
                return ParseError("ブロックが閉じていません", i);
            start = i = k;
            continue;
        }
        // An ordinary rule ends at its first '}' outside strings; nested braces are not counted.
        std::size_t k = i + 1;
        while (k < text.size() && text[k] != '}') {
            if (text[k] == '"' || text[k] == '\'')
                k = skipCssString(text, k);
            else
                ++k;
        }
        if (k >= text.size())
            return ParseError("ブロックが閉じていません", i);
        // The position is the selector's first non-blank byte. For an LF, two spaces, then "p {
        // color: red }", it is 3.
        std::size_t first = start;
        while (first < i && cssBlank(text[first]))
            ++first;
        rules.push_back({prelude, collapsedBlanks(std::string_view(text).substr(i + 1, k - i - 1)), first});
        start = i = k + 1;
    }
    return rules;
}

std::vector<std::string> splitSelectorGroup(std::string_view group)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    int depth = 0;
    // The loop also reads a ',' at i == size, so the last selector is flushed. Commas inside
    // parentheses or brackets do not split, and empty pieces are dropped, so "h1, :is(a,b)" gives
    // "h1" and ":is(a,b)".
    for (std::size_t i = 0; i <= group.size(); ++i) {
        const char c = i < group.size() ? group[i] : ',';
        depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
        if (c == ',' && depth <= 0) {
            std::string one = collapsedBlanks(group.substr(from, i - from));
            if (!one.empty())
                out.push_back(std::move(one));
            from = i + 1;
        }
    }
    return out;
}

SelectorSubject selectorSubject(std::string_view selector)
{
    // The last compound: after the last blank or combinator outside brackets.
    std::size_t from = 0;
    int depth = 0;
    for (std::size_t i = 0; i < selector.size(); ++i) {
        const char c = selector[i];
        depth += c == '(' || c == '[' ? 1 : c == ')' || c == ']' ? -1 : 0;
        if (depth == 0 && (cssBlank(c) || c == '>' || c == '+' || c == '~'))
            from = i + 1;
    }
    std::string_view compound = selector.substr(from);
    SelectorSubject s;
    std::size_t i = 0;
    // Name bytes are ASCII letters, digits, '-', '_' and any byte of 0x80 or above, so UTF-8 names
    // stay whole.
    auto nameEnd = [&](std::size_t k) {
        while (k < compound.size()
               && (std::isalnum(static_cast<unsigned char>(compound[k])) || compound[k] == '-' || compound[k] == '_'
                   || static_cast<unsigned char>(compound[k]) >= 0x80))
            ++k;
        return k;
    };
    if (i < compound.size() && compound[i] == '*') {
        s.element = "*";
        ++i;
    } else {
        std::size_t end = nameEnd(i);
        s.element = std::string(compound.substr(i, end - i));
        i = end;
    }
    while (i < compound.size()) {
        const char c = compound[i];
        if (c == '.' || c == '#') {
            std::size_t end = nameEnd(i + 1);
            std::string name(compound.substr(i + 1, end - i - 1));
            // Only the first class and the first id are kept, so "p.a.b" gives class a.
            if (c == '.' && s.className.empty())
                s.className = name;
            else if (c == '#' && s.id.empty())
                s.id = name;
            i = end;
        } else if (c == '[' || c == '(') {
            const char close = c == '[' ? ']' : ')';
            // Bracketed parts are skipped whole. In "a:not(.x)", the name not is skipped by the
            // last branch, and the .x inside the parentheses is never taken as a class.
            std::size_t end = compound.find(close, i);
            i = end == std::string_view::npos ? compound.size() : end + 1;
        } else {
            ++i;   // ":hover" and the like: the name after it is skipped by the loop
            i = nameEnd(i);
        }
    }
    return s;
}

} // namespace quillon
