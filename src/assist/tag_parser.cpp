#include "tag_parser.h"

#include "caret_context.h"

#include <algorithm>

namespace quillon {

namespace {

constexpr char kEscapedDouble = char(0xFF);
constexpr char kEscapedSingle = char(0xFE);

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char a = text[i], b = prefix[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 32);
        if (b >= 'a' && b <= 'z')
            b = char(b - 32);
        if (a != b)
            return false;
    }
    return true;
}

std::string hideEscapedQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\'')) {
            out += text[i + 1] == '"' ? kEscapedDouble : kEscapedSingle;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string restoreEscapedQuotes(const std::string &token)
{
    std::string out;
    out.reserve(token.size() + 4);
    for (char c : token) {
        if (c == kEscapedDouble)
            out += "\\\"";
        else if (c == kEscapedSingle)
            out += "\\'";
        else
            out += c;
    }
    return out;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::vector<std::string> tokenize(std::string_view s)
{
    std::vector<std::string> tokens;
    std::string current;
    auto flush = [&] {
        if (!current.empty())
            tokens.push_back(std::move(current));
        current.clear();
    };
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '\0' || c == '>') {
            // The token ends here even when empty, so that a bare "<>" still has a name; an empty
            // token after attributes is no attribute.
            if (!current.empty() || tokens.empty())
                tokens.push_back(std::move(current));
            return tokens;
        }
        if (isSpace(c)) {
            flush();
            while (i < s.size() && isSpace(s[i]))
                ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            flush();
            std::size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos)
                close = s.size();
            tokens.emplace_back(s.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        if (c == '=') {
            flush();
            tokens.emplace_back("=");
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return tokens;
}

} // namespace

ParsedTag ParseHTMLMaster(std::string_view tagText)
{
    ParsedTag result;
    std::string text = hideEscapedQuotes(tagText);
    std::string_view rest(text);
    if (rest.starts_with('<'))
        rest.remove_prefix(1);
    if (rest.starts_with('!') || rest.starts_with('?')) {
        if (rest.starts_with("!--"))
            result.element = kCommentLabel;
        else if (rest.starts_with("![CDATA["))
            result.element = kCdataLabel;
        else if (startsWithNoCase(rest, "!DOCTYPE"))
            result.element = kDoctypeLabel;
        else if (startsWithNoCase(rest, "?xml"))
            result.element = kXmlDeclarationLabel;
        return result;
    }

    std::vector<std::string> tokens = tokenize(rest);
    for (auto &token : tokens)
        token = restoreEscapedQuotes(token);
    if (tokens.empty())
        return result;
    result.element = tokens.front();
    // The XHTML empty-tag slash is no attribute.
    if (tokens.size() > 1 && tokens.back() == "/")
        tokens.pop_back();

    for (std::size_t i = 1; i < tokens.size();) {
        const std::string &name = tokens[i];
        if (name == "=")
            break;   // a value without a name ends the reading
        if (i + 1 < tokens.size() && tokens[i + 1] == "=") {
            if (i + 2 >= tokens.size())
                break;
            result.attributes.push_back({name, tokens[i + 2], true});
            i += 3;
            continue;
        }
        if (!name.empty())
            result.attributes.push_back({name, {}, false});
        ++i;
    }
    return result;
}

ParsedTag HTMLParser(std::string_view text, std::size_t caret, std::string_view selection)
{
    std::string input = selection.empty() ? GetOnceTag(text, caret) + ">" : std::string(selection);
    if (input == ">")
        return {};
    return ParseHTMLMaster(input);
}

} // namespace quillon
