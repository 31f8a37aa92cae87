#include "caret_context.h"

#include "dtd_queries.h"
#include "editor/token_classifier.h"
#include "script_strings.h"

#include <algorithm>
#include <cstring>

namespace quillon {

namespace {

constexpr std::size_t npos = std::string_view::npos;

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

std::string upperAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = upper(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return upper(x) == upper(y);
           });
}

bool startsWith(std::string_view text, std::size_t at, std::string_view prefix)
{
    return at <= text.size() && text.substr(at).starts_with(prefix);
}

// The name token after a "<": bytes up to the first terminator; empty when the text ends first.
std::string nameToken(std::string_view text, std::size_t from, std::string_view terminators)
{
    if (from > text.size())
        return {};
    std::size_t end = text.find_first_of(terminators, from);
    if (end == npos)
        return {};
    return std::string(text.substr(from, end - from));
}

// Terminator sets differ by caller, as the callers have always read them.
const std::string_view kElmTerminators("\r >", 3);
const std::string_view kPreTerminators("\t\r >", 4);
const std::string_view kParentTerminators("\0\t\n\r >", 6);

// The last byte `c` at or before `from`; npos when none.
std::size_t findLeft(std::string_view text, std::size_t from, char c)
{
    if (text.empty())
        return npos;
    from = std::min(from, text.size() - 1);
    const void *hit = memrchr(text.data(), c, from + 1);
    return hit ? std::size_t(static_cast<const char *>(hit) - text.data()) : npos;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The nearest `marker` that starts at or before `from`; npos when none. Markers begin "<!", and
// "!" is rare enough in text that a byte search for it stays fast over a long document.
std::size_t findMarkerLeft(std::string_view text, std::size_t from, std::string_view marker)
{
    for (std::size_t bang = findLeft(text, from + 1, '!'); bang != npos && bang > 0;
         bang = findLeft(text, bang - 1, '!')) {
        if (bang - 1 <= from && startsWith(text, bang - 1, marker))
            return bang - 1;
    }
    return npos;
}

// A quote inside a tag opens an attribute value only after "=" (blanks between, and a backslash
// for the escaped quotes of a script string). Elsewhere it is a plain byte.
bool opensValue(std::string_view text, std::size_t lt, std::size_t quote)
{
    std::size_t i = quote;
    if (i > lt + 1 && text[i - 1] == '\\')
        --i;
    while (i > lt + 1 && isBlank(text[i - 1]))
        --i;
    return i > lt + 1 && text[i - 1] == '=';
}

// Reading one tag rightwards from its "<" up to `limit`, with quoted attribute values taken whole.
struct TagScan {
    std::size_t end = npos;   // the unquoted ">" that closes the tag, when before `limit`
    bool inValue = false;     // `limit` falls inside a quoted value
    bool stray = false;       // a quote that opens no value, or a "<", outside the values
};
// With `stopAtOpen`, an unquoted "<" ends the reading without an end.
TagScan scanTag(std::string_view text, std::size_t lt, std::size_t limit, bool stopAtOpen = false)
{
    TagScan s;
    limit = std::min(limit, text.size());
    for (std::size_t i = lt + 1; i < limit; ++i) {
        char c = text[i];
        if (c == '>') {
            s.end = i;
            return s;
        }
        if (c == '"' || c == '\'') {
            if (!opensValue(text, lt, i)) {
                s.stray = true;
                continue;
            }
            std::size_t close = text.substr(0, limit).find(c, i + 1);
            if (close == npos) {
                s.inValue = true;
                return s;
            }
            i = close;
        } else if (c == '<') {
            s.stray = true;
            if (stopAtOpen)
                return s;
        }
    }
    return s;
}

// The "<" that opens the tag holding the "<" at `lt`: itself, or an earlier one when `lt` stands
// inside a quoted attribute value of that earlier tag (as in title="a<b").
std::size_t outerOpener(std::string_view text, std::size_t lt)
{
    while (lt > 0) {
        std::size_t prev = findLeft(text, lt - 1, '<');
        if (prev == npos)
            break;
        TagScan s = scanTag(text, prev, lt);
        if (s.end != npos || !s.inValue)
            break;
        lt = prev;
    }
    return lt;
}

// The "<" of the tag, comment or CDATA section that holds the caret; npos between tags.
std::size_t openerAround(std::string_view text, std::size_t caret)
{
    caret = std::min(caret, text.size());
    if (caret == 0)
        return npos;
    std::size_t lt = findLeft(text, caret - 1, '<');
    if (lt == npos)
        return npos;
    // A comment or CDATA section ends at its own closer; a ">" inside it is text.
    for (auto [open, close] : {std::pair{std::string_view("<!--"), std::string_view("-->")},
                               std::pair{std::string_view("<![CDATA["), std::string_view("]]>")}}) {
        if (startsWith(text, lt, open)) {
            std::size_t closer = text.substr(0, caret).find(close, lt + 2);
            return closer != npos && closer + close.size() <= caret ? npos : lt;
        }
    }
    lt = outerOpener(text, lt);
    return scanTag(text, lt, caret).end == npos ? lt : npos;
}

// The "<!--" of a comment that is still open at the caret; npos when the caret is not in one.
std::size_t openCommentAt(std::string_view text, std::size_t caret)
{
    if (caret == 0)
        return npos;
    std::size_t open = findMarkerLeft(text, caret - 1, "<!--");
    if (open == npos)
        return npos;
    std::size_t closer = text.substr(0, caret).find("-->", open + 2);
    return closer == npos || closer + 3 > caret ? open : npos;
}

// Walking left over markup: what the ">" at `gt` ends.
struct Opening {
    enum class Kind {
        Tag,       // a tag opened at `lt`
        Skipped,   // a comment, CDATA section or a tag still open at `gt`, opened at `lt`
        Text,      // a ">" of the text, or a stray "-->" / "]]>"
        None,      // no "<" left of it at all
    };
    std::size_t lt = npos;
    Kind kind = Kind::None;
};

// Whether the "-->" or "]]>" ending at `gt` closes a section opened by `open`: the section's
// first closer is this one.
std::size_t sectionOpening(std::string_view text, std::size_t gt, std::string_view open, std::string_view close)
{
    std::size_t lt = findMarkerLeft(text, gt - 2, open);
    if (lt == npos || text.find(close, lt + 2) != gt - 2)
        return npos;
    return lt;
}

Opening openingOf(std::string_view text, std::size_t gt)
{
    using K = Opening::Kind;
    if (gt >= 2 && text[gt - 1] == '-' && text[gt - 2] == '-') {
        if (std::size_t lt = sectionOpening(text, gt, "<!--", "-->"); lt != npos)
            return {lt, K::Skipped};
    } else if (gt >= 2 && text[gt - 1] == ']' && text[gt - 2] == ']') {
        if (std::size_t lt = sectionOpening(text, gt, "<![CDATA[", "]]>"); lt != npos)
            return {lt, K::Skipped};
    }
    std::size_t lt = gt == 0 ? npos : findLeft(text, gt - 1, '<');
    if (lt == npos)
        return {npos, K::None};
    TagScan s = scanTag(text, lt, gt + 1);
    if (s.stray || s.end != gt) {
        // Not a clean tag: the "<" may stand inside a quoted value of an earlier tag.
        std::size_t outer = outerOpener(text, lt);
        if (outer != lt) {
            lt = outer;
            s = scanTag(text, lt, gt + 1);
        }
    }
    if (s.end == gt)
        return {lt, K::Tag};
    if (s.end == npos)
        return {lt, K::Skipped};   // the ">" is quoted inside a tag that is still open here
    return {gt, K::Text};
}

} // namespace

TokenLanguage tokenLanguageOf(DocumentMode mode)
{
    switch (mode) {
    case DocumentMode::Html:
    case DocumentMode::Preview:
        return TokenLanguage::Html;
    case DocumentMode::Css:
        return TokenLanguage::Css;
    case DocumentMode::Perl:
        return TokenLanguage::Perl;
    case DocumentMode::Xml:
        return TokenLanguage::Xml;
    case DocumentMode::Php:
        return TokenLanguage::Php;
    case DocumentMode::Text:
        break;
    }
    return TokenLanguage::Text;
}

std::string GetELM2(std::string_view text, std::size_t caret, bool stripSlash)
{
    std::size_t lt = openerAround(text, caret);
    if (lt == npos)
        return {};
    if (startsWith(text, lt + 1, "!--"))
        return "!--";
    if (startsWith(text, lt + 1, "![CDATA["))
        return "![CDATA[";
    if (startsWith(text, lt + 1, "% "))
        return "%";
    std::string name = nameToken(text, lt + 1, kElmTerminators);
    if (stripSlash && name.starts_with('/'))
        name.erase(0, 1);
    return name;
}

std::optional<TagOpening> GetELM(std::string_view text, std::size_t caret)
{
    if (caret == 0)
        return std::nullopt;
    std::size_t lt = findLeft(text, caret - 1, '<');
    if (lt == npos)
        return std::nullopt;
    return TagOpening{lt, nameToken(text, lt + 1, kElmTerminators)};
}

std::string GetPreELM(std::string_view text, std::size_t caret)
{
    if (text.empty())
        return {};
    std::size_t i = std::min(caret, text.size() - 1);
    if (i == caret && text[i] == '<') {
        if (i == 0)
            return {};
        --i;
    }
    for (;;) {
        if (startsWith(text, i, "-->")) {
            // A "-->" that closes no comment is text.
            std::size_t open = sectionOpening(text, i + 2, "<!--", "-->");
            if (open != npos) {
                if (open == 0)
                    return {};
                i = open - 1;
                continue;
            }
        }
        if (text[i] == '<')
            return nameToken(text, outerOpener(text, i) + 1, kPreTerminators);
        if (i == 0)
            return {};
        --i;
    }
}

std::string GetOnceTag(std::string_view text, std::size_t caret)
{
    std::size_t lt = openerAround(text, caret);
    if (lt == npos)
        return {};
    TagScan s = scanTag(text, lt, text.size(), true);
    if (s.end == npos)
        return {};
    return std::string(text.substr(lt, s.end - lt));
}

bool IsInPHP(std::string_view text, std::size_t caret)
{
    if (text.empty())
        return false;
    for (std::size_t i = std::min(caret, text.size() - 1) + 1; i-- > 0;) {
        if (text[i] == '?' && i + 1 < text.size() && text[i + 1] == '>')
            return false;
        if (text[i] == '<' && i + 5 <= text.size() && equalsNoCase(text.substr(i, 5), "<?php")) {
            if (i + 5 == text.size())
                return false;   // nothing follows the opener yet
            char next = text[i + 5];
            if (next == '\0' || next == '\t' || next == '\n' || next == '\r' || next == ' ')
                return true;
        }
    }
    return false;
}

std::string parentElementIn(std::string_view text, std::size_t caret, const ActiveGrammar &grammar)
{
    using K = Opening::Kind;
    if (text.empty())
        return {};
    caret = std::min(caret, text.size());
    // The walk starts on the byte at the caret: a caret right before a ">" reads that tag. A caret
    // in a comment or inside a tag starts at its "<": neither is a parent, nor is what a comment holds.
    std::size_t i = std::min(caret, text.size() - 1);
    if (std::size_t comment = openCommentAt(text, caret); comment != npos)
        i = comment;
    else if (caret == text.size() || text[caret] != '>') {
        if (std::size_t lt = openerAround(text, caret); lt != npos)
            i = lt;
    }
    for (;;) {
        std::size_t gt = findLeft(text, i, '>');
        if (gt == npos)
            return {};
        Opening open = openingOf(text, gt);
        if (open.kind == K::None)
            return {};
        if (open.kind != K::Tag) {
            if (open.lt == 0)
                return {};
            i = open.lt - 1;   // a text ">" comes back as its own position
            continue;
        }
        std::string name = nameToken(text, open.lt + 1, kParentTerminators);
        if (!name.starts_with('/')) {
            if (!name.empty() && name[0] != '!' && name[0] != '?' && !IsEmptytag(grammar, "<" + name))
                return name;
        } else {
            // An end tag: skip the whole element back to its start tag.
            std::string wanted = upperAscii(std::string_view(name).substr(1));
            std::string wantedEnd = "/" + wanted;
            int depth = 1;
            std::size_t j = open.lt;
            while (depth > 0) {
                if (j == 0)
                    return {};
                std::size_t innerGt = findLeft(text, j - 1, '>');
                if (innerGt == npos)
                    return {};
                Opening inner = openingOf(text, innerGt);
                if (inner.kind == K::None)
                    return {};
                j = inner.lt;
                if (inner.kind != K::Tag)
                    continue;
                std::string innerName = upperAscii(nameToken(text, inner.lt + 1, kParentTerminators));
                if (innerName == wanted)
                    --depth;
                else if (innerName == wantedEnd)
                    ++depth;
            }
            open.lt = j;
        }
        if (open.lt == 0)
            return {};
        i = open.lt - 1;
    }
}

ParentTag GetParentTag(std::string_view text, std::size_t caret, DocumentMode mode, const ActiveGrammar &grammar)
{
    caret = std::min(caret, text.size());
    bool scriptMode = mode == DocumentMode::Perl || (mode == DocumentMode::Php && IsInPHP(text, caret));
    if (!scriptMode)
        return {parentElementIn(text, caret, grammar), false};
    auto string = printStringAround(text, caret, mode == DocumentMode::Php);
    if (!string)
        return {};
    std::string_view contents = text.substr(string->begin, string->end - string->begin);
    return {parentElementIn(contents, caret - string->begin, grammar), true};
}

bool IsAttrMode(std::string_view text, std::size_t caret, DocumentMode mode, bool enabled)
{
    if (!enabled || caret == 0 || caret > text.size() || text[caret - 1] != ' ')
        return false;
    std::string elm = GetELM2(text, caret);
    if (elm.empty() || elm == "!--" || elm == "![CDATA[")
        return false;
    bool slashClose = startsWith(text, caret - 1, " />");
    if (mode != DocumentMode::Html && mode != DocumentMode::Php && mode != DocumentMode::Perl)
        return false;
    if (slashClose)
        return true;
    TokenKind kind = classifyToken(text, caret, tokenLanguageOf(mode));
    switch (kind) {
    case TokenKind::None:
    case TokenKind::TagEnd:
        return true;
    case TokenKind::SingleQuotedValue:
    case TokenKind::DoubleQuotedValue:
    case TokenKind::AttributeName:
        return mode != DocumentMode::Html;
    case TokenKind::QuoteLiteral:
        return mode == DocumentMode::Perl;
    default:
        return false;
    }
}

bool IsAttrVMode(std::string_view text, std::size_t caret, DocumentMode mode, bool enabled)
{
    if (!enabled || caret == 0 || caret >= text.size() || text[caret - 1] != '"')
        return false;
    std::string elm = GetELM2(text, caret);
    if (elm.empty() || elm == "!--" || elm == "![CDATA[")
        return false;
    if (mode == DocumentMode::Html) {
        if (text[caret] != '"')
            return false;
        TokenKind kind = classifyToken(text, caret, TokenLanguage::Html);
        return kind == TokenKind::DoubleQuotedValue || kind == TokenKind::BareValue;
    }
    if (mode == DocumentMode::Perl || mode == DocumentMode::Php) {
        if (text[caret] != '"' && !startsWith(text, caret, "\\\""))
            return false;
        TokenKind kind = classifyToken(text, caret, tokenLanguageOf(mode));
        return kind == TokenKind::SingleQuotedValue || kind == TokenKind::DoubleQuotedValue
               || kind == TokenKind::BareValue;
    }
    return false;
}

namespace {
bool hasExtension(std::string_view fileName, std::string_view ext)
{
    return fileName.size() >= ext.size() && equalsNoCase(fileName.substr(fileName.size() - ext.size()), ext);
}
} // namespace

bool IsCSSMode(std::string_view fileType, std::string_view fileName)
{
    return fileType == "css" || hasExtension(fileName, ".css");
}

bool IsJSMode(std::string_view fileType, std::string_view fileName)
{
    return fileType == "js" || hasExtension(fileName, ".js");
}

std::string GetCurrentTokenColor(std::string_view text, std::size_t caret)
{
    auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    std::size_t start = std::min(caret, text.size());
    while (start > 0 && (isHex(text[start - 1]) || text[start - 1] == '#'))
        --start;
    if (start >= text.size() || text[start] != '#')
        return {};
    std::size_t end = start + 1;
    while (end < text.size() && isHex(text[end]))
        ++end;
    return std::string(text.substr(start + 1, end - start - 1));
}

std::vector<std::string> unbalancedTags(std::string_view selection, const ActiveGrammar &grammar)
{
    std::vector<std::string> names;
    for (std::size_t lt = selection.find('<'); lt != npos; lt = selection.find('<', lt + 1))
        names.push_back(nameToken(selection, lt + 1, kParentTerminators));

    std::vector<bool> gone(names.size(), false);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string &name = names[i];
        if (gone[i])
            continue;
        if (name.starts_with("!--") || name.starts_with("![CDATA[") || equalsNoCase(name, "!DOCTYPE")
            || equalsNoCase(name, "?xml")) {
            gone[i] = true;
            continue;
        }
        if (name.starts_with('/'))
            continue;
        if (IsEmptytag(grammar, "<" + name)) {
            gone[i] = true;
            continue;
        }
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            if (!gone[j] && names[j].starts_with('/') && equalsNoCase(std::string_view(names[j]).substr(1), name)) {
                gone[i] = gone[j] = true;
                break;
            }
        }
    }
    std::vector<std::string> left;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!gone[i])
            left.push_back(names[i]);
    return left;
}

} // namespace quillon
