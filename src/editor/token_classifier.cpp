/*
 * Finds the token under a byte offset by scanning the text from its start with the rules of the
 * given language. The Scanner reports runs in order through mark, which keeps the first run that
 * contains the offset together with the attribute name then held in m_owner. done stops each loop
 * once that run is found or the scan has passed the offset. Markup scanning hands server blocks,
 * here documents and script or style content to their own scanners, and Perl shares the
 * here-document scanner. tokenAt then replaces a text or comment result with an address run when
 * one surrounds the offset.
 */
#include "editor/token_classifier.h"

#include <algorithm>
#include <optional>

namespace quillon {

namespace {

constexpr auto npos = std::string_view::npos;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isWordChar(char c)
{
    return isAlpha(c) || isDigit(c) || c == '_';
}

char lower(char c)
{
    // Folds ASCII letters only; every other byte, including UTF-8 ones, compares as it is.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view what)
{
    if (pos + what.size() > text.size())
        return false;
    for (std::size_t i = 0; i < what.size(); ++i) {
        if (lower(text[pos + i]) != lower(what[i]))
            return false;
    }
    return true;
}

std::size_t findNoCase(std::string_view text, std::size_t from, std::string_view what)
{
    for (std::size_t p = from; p + what.size() <= text.size(); ++p) {
        if (startsWithNoCase(text, p, what))
            return p;
    }
    return npos;
}

// End of a run closed by the text close (included), or the end of the text when it never comes.
std::size_t endAfter(std::string_view text, std::size_t from, std::string_view close)
{
    const std::size_t at = text.find(close, from);
    // An unclosed comment or section runs to the end of the text: "<!-- a" scanned from 0 ends at
    // 6.
    return at == npos ? text.size() : at + close.size();
}

// End of a string opened at text[open] by quote, with backslash escapes.
std::size_t quotedEnd(std::string_view text, std::size_t open, char quote, bool escapes)
{
    for (std::size_t p = open + 1; p < text.size(); ++p) {
        // With escapes, the byte after a backslash is skipped, so an escaped quote does not close
        // the string; an unclosed string runs to the end of the text.
        if (escapes && text[p] == '\\') {
            ++p;
            continue;
        }
        if (text[p] == quote)
            return p + 1;
    }
    return text.size();
}

// The scanners report runs [start, end) with their kind; the first run that holds the offset
// ends the scan.
class Scanner {
public:
    Scanner(std::string_view text, std::size_t offset, TokenLanguage language)
        : m_text(text), m_offset(offset), m_language(language)
    {
    }

    // When no run holds the offset, the kind is None and both bounds stay 0.
    TokenSpan span()
    {
        const TokenKind kind = run();
        return TokenSpan{kind, m_start, m_end, m_attribute};
    }

    TokenKind run()
    {
        switch (m_language) {
        case TokenLanguage::Text:
            // Plain text is one run over the whole text, whatever the offset.
            m_start = 0;
            m_end = m_text.size();
            return TokenKind::Text;
        case TokenLanguage::Css:
            scanCss();
            break;
        case TokenLanguage::Perl:
            scanPerl(0, m_text.size());
            break;
        default:
            scanMarkup();
            break;
        }
        return m_found.value_or(TokenKind::None);
    }

private:
    // Records a run; true when it holds the offset (the scan then stops).
    bool mark(std::size_t start, std::size_t end, TokenKind kind)
    {
        // Only the first run that holds the offset is kept, so later calls cannot overwrite it;
        // the attribute is the owner in effect at this call.
        if (!m_found && start <= m_offset && m_offset < end) {
            m_found = kind;
            m_start = start;
            m_end = end;
            m_attribute = m_owner;
        }
        return m_found.has_value();
    }

    // Loops also stop once the position passes the offset, because no later run can hold it.
    bool done(std::size_t pos) const { return m_found.has_value() || pos > m_offset; }

    void scanMarkup()
    {
        const std::string_view t = m_text;
        // Every language other than XML gets the HTML extras: server blocks and "<%" script.
        const bool html = m_language != TokenLanguage::Xml;
        std::size_t pos = 0;
        while (pos < t.size() && !done(pos)) {
            const char c = t[pos];
            if (c == '<') {
                const char next = pos + 1 < t.size() ? t[pos + 1] : '\0';
                // Comments and CDATA are tested before the general tag case, which a "<!" would
                // also reach.
                if (t.substr(pos).starts_with("<!--")) {
                    const std::size_t end = endAfter(t, pos + 4, "-->");
                    mark(pos, end, TokenKind::Comment);
                    pos = end;
                } else if (t.substr(pos).starts_with("<![CDATA[")) {
                    const std::size_t end = endAfter(t, pos + 9, "]]>");
                    mark(pos, end, TokenKind::Cdata);
                    pos = end;
                } else if (html && next == '?' && !startsWithNoCase(t, pos, "<?xml")) {
                    // "<?xml" is excluded here, so the declaration falls through to the tag case
                    // like other "<?" tags in XML.
                    pos = scanServerBlock(pos);
                } else if (html && next == '%') {
                    const std::size_t end = endAfter(t, pos + 2, "%>");
                    mark(pos, end, TokenKind::Script);
                    pos = end;
                } else if (isAlpha(next) || next == '/' || next == '!' || next == '?') {
                    pos = scanTag(pos);
                } else {
                    // A "<" not followed by a letter, "/", "!" or "?" is a one-byte text run, as
                    // in "a < b".
                    mark(pos, pos + 1, TokenKind::Text);
                    ++pos;
                }
            } else if (c == '&') {
                pos = scanReference(pos);
            } else {
                std::size_t end = pos + 1;
                // Text runs stop at "<" and "&" so that each can start its own construct.
                while (end < t.size() && t[end] != '<' && t[end] != '&')
                    ++end;
                mark(pos, end, TokenKind::Text);
                pos = end;
            }
        }
    }

    std::size_t scanReference(std::size_t pos)
    {
        const std::string_view t = m_text;
        std::size_t p = pos + 1;
        // "&#65;" and "&#x41;" are numeric references; a named one must begin with a letter and
        // continue with letters or digits.
        if (p < t.size() && t[p] == '#') {
            ++p;
            const bool hex = p < t.size() && (t[p] == 'x' || t[p] == 'X');
            if (hex)
                ++p;
            const std::size_t digits = p;
            while (p < t.size() && (isDigit(t[p]) || (hex && isAlpha(t[p]) && lower(t[p]) <= 'f')))
                ++p;
            // An empty digit or name part sets npos, so the "&" falls to the text case below.
            if (p == digits)
                p = npos;
        } else {
            const std::size_t name = p;
            while (p < t.size() && (isAlpha(t[p]) || isDigit(t[p])))
                ++p;
            if (p == name || !isAlpha(t[name]))
                p = npos;
        }
        // Without the closing ";", only the "&" becomes a run: "&amp " gives a one-byte text run,
        // and scanning resumes at "a".
        if (p != npos && p < t.size() && t[p] == ';') {
            mark(pos, p + 1, TokenKind::Reference);
            return p + 1;
        }
        mark(pos, pos + 1, TokenKind::Text);
        return pos + 1;
    }

    // A tag from its "<"; returns where the text after it starts.
    std::size_t scanTag(std::size_t pos)
    {
        const std::string_view t = m_text;
        // The "<" alone is TagStart; returning right after a hit leaves the rest of the tag
        // unscanned.
        if (mark(pos, pos + 1, TokenKind::TagStart))
            return pos + 1;
        std::size_t p = pos + 1;
        const std::size_t nameStart = p;
        // The name runs to a blank, ">", "<" or a closing "/>", so "</p>" gives "/p" and "<br/>"
        // gives "br".
        while (p < t.size() && !isBlank(t[p]) && t[p] != '>' && t[p] != '<'
               && !(t[p] == '/' && p > nameStart && p + 1 < t.size() && t[p + 1] == '>'))
            ++p;
        if (mark(nameStart, p, TokenKind::ElementName))
            return p;
        const std::string_view name = t.substr(nameStart, p - nameStart);

        bool afterEquals = false;
        // The attribute that owns a value: the last name, once an "=" followed it.
        std::string_view lastName;
        bool equalsSeen = false;
        // Clears m_owner on every return, so runs after the tag carry no attribute.
        struct OwnerReset {
            std::string_view &owner;
            ~OwnerReset() { owner = {}; }
        } ownerReset{m_owner};
        while (p < t.size() && !done(p)) {
            const char c = t[p];
            // After an "=", runs belong to the last attribute name until a value ends it: in <a
            // href="x">, the name, its "=" and "\"x\"" all report href.
            m_owner = equalsSeen ? lastName : std::string_view();
            if (isBlank(c)) {
                m_owner = {};
                // Each blank is its own None run with no owner.
                mark(p, p + 1, TokenKind::None);
                ++p;
            } else if (c == '>') {
                m_owner = {};
                mark(p, p + 1, TokenKind::TagEnd);
                ++p;
                m_owner = {};
                // The tag's own name decides whether raw script or style content follows.
                return rawTextAfter(name, p);
            } else if (c == '<') {
                // The "<" is left for the caller's loop, which starts a new tag there.
                return p; // an unclosed tag: the next one starts here
            } else if (c == '/' && p + 1 < t.size() && t[p + 1] == '>') {
                mark(p, p + 1, TokenKind::None);
                ++p;
            } else if (c == '=') {
                m_owner = lastName;
                equalsSeen = true;
                mark(p, p + 1, TokenKind::AttributeEquals);
                ++p;
                // The continue skips the reset below, so a bare value must start right after "=";
                // in a= b, the b is read as an attribute name.
                afterEquals = true;
                continue;
            } else if (c == '"' || c == '\'') {
                // Attribute values take no backslash escapes.
                const std::size_t end = quotedEnd(t, p, c, false);
                mark(p, end, c == '"' ? TokenKind::DoubleQuotedValue : TokenKind::SingleQuotedValue);
                equalsSeen = false;
                p = end;
            } else {
                std::size_t end = p + 1;
                if (afterEquals) {
                    while (end < t.size() && !isBlank(t[end]) && t[end] != '>' && t[end] != '<')
                        ++end;
                    mark(p, end, TokenKind::BareValue);
                    equalsSeen = false;
                } else {
                    // An attribute name also stops at "=", at quotes and at "/>", so href="x"
                    // splits into a name, an equals sign and a value.
                    while (end < t.size() && !isBlank(t[end]) && t[end] != '>' && t[end] != '<' && t[end] != '='
                           && t[end] != '"' && t[end] != '\'' && !(t[end] == '/' && end + 1 < t.size() && t[end + 1] == '>'))
                        ++end;
                    lastName = t.substr(p, end - p);
                    equalsSeen = false;
                    m_owner = lastName;
                    mark(p, end, TokenKind::AttributeName);
                }
                p = end;
            }
            afterEquals = false;
        }
        return p;
    }

    // After the ">" of a script or style start tag, its content up to the end tag is script.
    std::size_t rawTextAfter(std::string_view name, std::size_t pos)
    {
        if (m_language == TokenLanguage::Xml)
            return pos;
        std::string_view closeTag;
        // Names must match exactly apart from case, so "/script" or "scripts" start no raw
        // content.
        if (name.size() == 6 && startsWithNoCase(name, 0, "script"))
            closeTag = "</script";
        else if (name.size() == 5 && startsWithNoCase(name, 0, "style"))
            closeTag = "</style";
        else
            return pos;
        // The script run stops at the "<" of the end tag, or at the end of the text when there is
        // none.
        std::size_t end = findNoCase(m_text, pos, closeTag);
        if (end == npos)
            end = m_text.size();
        mark(pos, end, TokenKind::Script);
        return end;
    }

    // "<?php ... ?>" and its short forms. In PHP documents strings and comments inside it keep
    // their own kinds; in HTML documents the whole block is script.
    std::size_t scanServerBlock(std::size_t pos)
    {
        const std::string_view t = m_text;
        const bool detailed = m_language == TokenLanguage::Php;
        auto report = [&](std::size_t s, std::size_t e, TokenKind kind) {
            mark(s, e, detailed ? kind : TokenKind::Script);
        };
        // The "<?" is one script run; a following "php" is then scanned byte by byte as script.
        std::size_t p = pos + 2;
        report(pos, p, TokenKind::Script);
        while (p < t.size() && !done(p)) {
            const char c = t[p];
            if (c == '?' && p + 1 < t.size() && t[p + 1] == '>') {
                report(p, p + 2, TokenKind::Script);
                return p + 2;
            }
            if (c == '"' || c == '\'') {
                const std::size_t end = quotedEnd(t, p, c, true);
                report(p, end, c == '"' ? TokenKind::DoubleQuotedValue : TokenKind::SingleQuotedValue);
                p = end;
            } else if (c == '#' || (c == '/' && p + 1 < t.size() && t[p + 1] == '/')) {
                // A line comment ends at the line end or at "?>", which still closes the block.
                std::size_t end = p;
                while (end < t.size() && t[end] != '\r' && t[end] != '\n'
                       && !(t[end] == '?' && end + 1 < t.size() && t[end + 1] == '>'))
                    ++end;
                report(p, end, TokenKind::Comment);
                p = end;
            } else if (c == '/' && p + 1 < t.size() && t[p + 1] == '*') {
                const std::size_t end = endAfter(t, p + 2, "*/");
                report(p, end, TokenKind::Comment);
                p = end;
            } else if (t.substr(p).starts_with("<<<")) {
                // PHP's "<<<" uses a three-byte introducer; Perl calls with 2.
                p = scanHereDocument(p, 3);
            } else {
                // Any other byte is a one-byte run, with blanks as None.
                report(p, p + 1, isBlank(c) ? TokenKind::None : TokenKind::Script);
                ++p;
            }
        }
        return p;
    }

    // "<<ID", "<<\"ID\"", "<<'ID'", "<<~ID" (and PHP's "<<<"): the introducer is script, the
    // body up to the line that holds only the terminator is a string. Single quotes make it a
    // single-quoted one.
    std::size_t scanHereDocument(std::size_t pos, std::size_t introducer)
    {
        const std::string_view t = m_text;
        // In HTML documents the body is folded into Script like the rest of the block; Perl and
        // PHP keep the string kinds.
        const bool detailed = m_language != TokenLanguage::Html;
        std::size_t p = pos + introducer;
        const bool indented = p < t.size() && t[p] == '~';
        if (indented)
            ++p;
        char quote = '\0';
        if (p < t.size() && (t[p] == '"' || t[p] == '\'')) {
            quote = t[p];
            ++p;
        }
        const std::size_t idStart = p;
        while (p < t.size() && isWordChar(t[p]))
            ++p;
        const std::string_view id = t.substr(idStart, p - idStart);
        // Without an identifier, as with "<<<" followed by a blank, only the introducer is script
        // and scanning resumes after it.
        if (id.empty()) {
            mark(pos, pos + introducer, TokenKind::Script);
            return pos + introducer;
        }
        // Steps over the closing quote of a quoted identifier, so "<<'EOT'" ends after the second
        // apostrophe.
        if (quote != '\0' && p < t.size() && t[p] == quote)
            ++p;
        mark(pos, p, TokenKind::Script);
        // The rest of the introducing line is ordinary code, scanned by the caller up to its end;
        // here we only need where the body is, so scan that line as code runs.
        std::size_t lineEnd = t.find('\n', p);
        if (lineEnd == npos)
            lineEnd = t.size();
        else
            ++lineEnd;
        // In Perl the rest of the introducing line is scanned as code, so a comment or string
        // there keeps its kind; otherwise that rest is one Script run.
        if (m_language == TokenLanguage::Perl)
            scanPerl(p, lineEnd);
        else
            mark(p, lineEnd, TokenKind::Script);
        // Stops here when the offset was already found up to the end of the introducing line.
        if (done(lineEnd))
            return lineEnd;
        // Find the terminator line.
        std::size_t line = lineEnd;
        // With no terminator line, the body runs to the end of the text.
        std::size_t bodyEnd = t.size();
        std::size_t after = t.size();
        while (line < t.size()) {
            std::size_t next = t.find('\n', line);
            const std::size_t contentEnd = next == npos ? t.size() : next;
            std::string_view content = t.substr(line, contentEnd - line);
            if (content.ends_with('\r'))
                content.remove_suffix(1);
            // Indented ("<<~") and PHP terminators may have leading blanks and tabs; PHP also
            // allows a ";" after the terminator.
            if (indented || m_language == TokenLanguage::Php) {
                while (!content.empty() && (content.front() == ' ' || content.front() == '\t'))
                    content.remove_prefix(1);
            }
            if (m_language == TokenLanguage::Php && content.ends_with(';'))
                content.remove_suffix(1);
            // Trace: "<<EOT\nhi\nEOT\n" gives Script 0 to 5 and the body "hi\n" (6 to 9) as a
            // double-quoted string, then returns 9 so that the caller scans the terminator line as
            // code.
            if (content == id) {
                bodyEnd = line;
                after = line;
                break;
            }
            if (next == npos)
                break;
            line = next + 1;
        }
        const TokenKind body = quote == '\'' ? TokenKind::SingleQuotedValue : TokenKind::DoubleQuotedValue;
        mark(lineEnd, bodyEnd, detailed ? body : TokenKind::Script);
        return after;
    }

    void scanCss()
    {
        const std::string_view t = m_text;
        std::size_t pos = 0;
        while (pos < t.size() && !done(pos)) {
            const char c = t[pos];
            if (c == '/' && pos + 1 < t.size() && t[pos + 1] == '*') {
                const std::size_t end = endAfter(t, pos + 2, "*/");
                mark(pos, end, TokenKind::Comment);
                pos = end;
            } else if (c == '"' || c == '\'') {
                const std::size_t end = quotedEnd(t, pos, c, true);
                mark(pos, end, c == '"' ? TokenKind::DoubleQuotedValue : TokenKind::SingleQuotedValue);
                pos = end;
            } else {
                // Only comments and strings are recognised; every other byte is a one-byte Text
                // run.
                mark(pos, pos + 1, TokenKind::Text);
                ++pos;
            }
        }
    }

    // Perl code between from and to.
    void scanPerl(std::size_t from, std::size_t to)
    {
        const std::string_view t = m_text;
        std::size_t pos = from;
        while (pos < to && !done(pos)) {
            const char c = t[pos];
            // POD starts only at a line start with "=" followed by a letter, so "$a = 1" stays
            // code.
            const bool lineStart = pos == 0 || t[pos - 1] == '\n';
            if (lineStart && c == '=' && pos + 1 < t.size() && isAlpha(t[pos + 1])) {
                // POD runs to the end of its "=cut" line.
                std::size_t cut = pos;
                std::size_t end = t.size();
                // The POD run ends after the line that holds "=cut", or at the end of the text
                // when none follows.
                while ((cut = t.find("\n=cut", cut)) != npos) {
                    const std::size_t lineEnd = t.find('\n', cut + 1);
                    end = lineEnd == npos ? t.size() : lineEnd + 1;
                    break;
                }
                mark(pos, end, TokenKind::Comment);
                pos = end;
            } else if (c == '#' && !(pos > 0 && t[pos - 1] == '$')) {
                // A "#" right after "$" belongs to a variable such as "$#a" and is not a comment.
                std::size_t end = pos;
                while (end < t.size() && t[end] != '\r' && t[end] != '\n')
                    ++end;
                mark(pos, end, TokenKind::Comment);
                pos = end;
            } else if (c == '"' || c == '\'' || c == '`') {
                const std::size_t end = quotedEnd(t, pos, c, true);
                // Backtick commands are reported as Script, with the same escape rule as strings.
                mark(pos, end,
                     c == '"' ? TokenKind::DoubleQuotedValue
                              : (c == '\'' ? TokenKind::SingleQuotedValue : TokenKind::Script));
                pos = end;
            } else if (c == '<' && pos + 2 < t.size() && t[pos + 1] == '<'
                       && (isAlpha(t[pos + 2]) || t[pos + 2] == '_' || t[pos + 2] == '"' || t[pos + 2] == '\''
                           || t[pos + 2] == '~')) {
                // Reached only when "<<" is followed by a letter, "_", a quote or "~", so a shift
                // such as "1 << 2" is not a here document.
                pos = scanHereDocument(pos, 2);
            } else if (const std::size_t end = quoteLiteralEnd(pos); end != npos) {
                mark(pos, end, TokenKind::QuoteLiteral);
                pos = end;
            } else {
                mark(pos, pos + 1, isBlank(c) ? TokenKind::None : TokenKind::Script);
                ++pos;
            }
        }
    }

    // q, qq, qw or qx as a word, then its delimiter: the end of the literal, else npos.
    std::size_t quoteLiteralEnd(std::size_t pos) const
    {
        const std::string_view t = m_text;
        // "q" must not continue a word or follow a sigil, so "$q" and "seq" are not literals.
        if (t[pos] != 'q' || (pos > 0 && (isWordChar(t[pos - 1]) || t[pos - 1] == '$' || t[pos - 1] == '@'
                                          || t[pos - 1] == '%' || t[pos - 1] == '&')))
            return npos;
        std::size_t p = pos + 1;
        if (p < t.size() && (t[p] == 'q' || t[p] == 'w' || t[p] == 'x'))
            ++p;
        // The operator must end here: "qq(" passes, while "quit(" does not.
        if (p < t.size() && isWordChar(t[p]))
            return npos;
        while (p < t.size() && (t[p] == ' ' || t[p] == '\t'))
            ++p;
        if (p >= t.size())
            return npos;
        const char open = t[p];
        // These delimiters make the q a plain word, as in "q => 1" or "f(q)".
        if (isWordChar(open) || isBlank(open) || open == '=' || open == ',' || open == ';' || open == ')')
            return npos;
        // Bracket delimiters close with their partner and nest: "q(a (b) c)" ends after the last
        // ")". Other delimiters close at their next unescaped copy.
        const char close = open == '(' ? ')' : open == '[' ? ']' : open == '{' ? '}' : open == '<' ? '>' : open;
        int depth = 1;
        for (std::size_t q = p + 1; q < t.size(); ++q) {
            if (t[q] == '\\') {
                ++q;
                continue;
            }
            if (close != open && t[q] == open) {
                ++depth;
            } else if (t[q] == close && --depth == 0) {
                return q + 1;
            }
        }
        // An unterminated literal runs to the end of the text.
        return t.size();
    }

    std::string_view m_text;
    std::size_t m_offset;
    TokenLanguage m_language;
    std::optional<TokenKind> m_found;
    std::size_t m_start = 0;
    std::size_t m_end = 0;
    std::string_view m_attribute;
    std::string_view m_owner; // while inside a tag: the attribute the next run belongs to
};

bool isUrlChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Only printable ASCII can be part of an address, so a non-ASCII byte ends the run.
    if (u <= 0x20 || u >= 0x7F)
        return false;
    switch (c) {
    case '"': case '\'': case '<': case '>': case '`': case '{': case '}': case '|': case '\\': case '^':
    case '(': case ')':
        return false;
    default:
        return true;
    }
}

bool isMailChar(char c)
{
    return isWordChar(c) || c == '.' || c == '%' || c == '+' || c == '-' || c == '@';
}

struct AddressRun {
    TokenKind kind;
    std::size_t start, end;
};

// Within text and comments, an address or mail address around offset.
std::optional<AddressRun> addressAt(std::string_view t, std::size_t offset)
{
    // The byte at the offset must itself qualify; the run then grows both ways from it.
    if (!isUrlChar(t[offset]))
        return std::nullopt;
    std::size_t start = offset;
    while (start > 0 && isUrlChar(t[start - 1]))
        --start;
    std::size_t end = offset + 1;
    while (end < t.size() && isUrlChar(t[end]))
        ++end;
    // Trailing punctuation belongs to the sentence, not the address.
    while (end > start && std::string_view(".,;:!?").find(t[end - 1]) != npos)
        --end;
    // An offset that lies on the stripped punctuation is not inside an address.
    if (offset >= end)
        return std::nullopt;
    const std::string_view run = t.substr(start, end - start);
    for (std::string_view scheme : {"http://", "https://", "ftp://", "file://", "mailto:"}) {
        // Each occurrence of each scheme is tried. A match counts when it starts a word, begins at
        // or before the offset and has at least one byte after the scheme. The address runs from
        // the scheme to the end of the run, so in "url=http:..." it starts at "http".
        for (std::size_t at = 0; (at = findNoCase(run, at, scheme)) != npos; at += scheme.size()) {
            const bool wordStart = at == 0 || !isAlpha(run[at - 1]);
            if (wordStart && start + at <= offset && run.size() > at + scheme.size())
                return AddressRun{TokenKind::Address, start + at, end};
        }
    }
    // Without a scheme, a mail address is tried over the narrower set of mail characters.
    if (!isMailChar(t[offset]))
        return std::nullopt;
    start = offset;
    while (start > 0 && isMailChar(t[start - 1]))
        --start;
    end = offset + 1;
    while (end < t.size() && isMailChar(t[end]))
        ++end;
    // Trailing dots end a sentence and are not part of the address.
    while (end > start && t[end - 1] == '.')
        --end;
    if (offset >= end)
        return std::nullopt;
    const std::string_view mail = t.substr(start, end - start);
    const std::size_t at = mail.find('@');
    // Requires exactly one "@" with text before it, and a domain that contains a dot, neither
    // starts nor ends with one and has no two in a row.
    if (at == npos || at == 0 || mail.find('@', at + 1) != npos)
        return std::nullopt;
    const std::string_view domain = mail.substr(at + 1);
    const std::size_t dot = domain.find('.');
    if (dot == npos || dot == 0 || domain.back() == '.' || domain.find("..") != npos)
        return std::nullopt;
    return AddressRun{TokenKind::MailAddress, start, end};
}

} // namespace

TokenKind classifyToken(std::string_view text, std::size_t offset, TokenLanguage language)
{
    return tokenAt(text, offset, language).kind;
}

TokenSpan tokenAt(std::string_view text, std::size_t offset, TokenLanguage language)
{
    // An offset past the end or on a line break gives an empty None span at the offset, without
    // any scan.
    if (offset >= text.size() || text[offset] == '\r' || text[offset] == '\n')
        return TokenSpan{TokenKind::None, offset, offset, {}};
    TokenSpan span = Scanner(text, offset, language).span();
    // Addresses are looked for only inside text and comments; a match replaces the span's bounds
    // and clears its attribute.
    if (span.kind == TokenKind::Text || span.kind == TokenKind::Comment) {
        if (const auto address = addressAt(text, offset))
            return TokenSpan{address->kind, address->start, address->end, {}};
    }
    return span;
}

} // namespace quillon
