/*
 * Scans raw document bytes for what completion needs: attribute values, names after a script
 * sigil, the first script element, the nearest heading and style or script contents.
 * PlainScanFacts answers each query by scanning its stored view again. It keeps only that view and
 * the path, so the text must outlive it. Linked style sheets and scripts are read from disk
 * relative to the document's folder, and only when a path is set.
 */
#include "completion_facts.h"

#include "encoding/file_io.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

char lowerAsciiChar(char c)
{
    // Folds ASCII letters only; bytes of multibyte UTF-8 are compared exactly.
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

bool factsEqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
           && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lowerAsciiChar(x) == lowerAsciiChar(y); });
}

std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    // An empty needle or a too-short text finds nothing.
    if (needle.empty() || text.size() < needle.size())
        return std::string_view::npos;
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i)
        if (lowerAsciiChar(text[i]) == lowerAsciiChar(needle[0]) && factsEqualNoCase(text.substr(i, needle.size()), needle))
            return i;
    return std::string_view::npos;
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isScriptNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isScriptNameByte(char c)
{
    return isScriptNameStart(c) || (c >= '0' && c <= '9') || c == '_';
}

void addOnce(std::vector<std::string> &list, std::string value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(std::move(value));
}

// The contents of every <name ...> ... </name> element.
std::vector<std::string> elementContents(std::string_view text, std::string_view name)
{
    std::vector<std::string> out;
    const std::string open = "<" + std::string(name);
    const std::string close = "</" + std::string(name);
    std::size_t at = 0;
    while ((at = findNoCase(text, open, at)) != std::string_view::npos) {
        const std::size_t after = at + open.size();
        // A name byte right after the match means a longer tag name, e.g. "<styles" while looking
        // for "style", so the search goes on.
        if (after < text.size() && isScriptNameByte(text[after])) {
            at = after;
            continue;
        }
        const std::size_t gt = text.find('>', after);
        if (gt == std::string_view::npos)
            break;
        // An element without a closing tag runs to the end of the text.
        std::size_t end = findNoCase(text, close, gt + 1);
        if (end == std::string_view::npos)
            end = text.size();
        out.emplace_back(text.substr(gt + 1, end - gt - 1));
        at = end;
    }
    return out;
}

} // namespace

std::vector<std::string> quotedAttributeValues(std::string_view text, std::string_view attribute)
{
    std::vector<std::string> out;
    if (attribute.empty())
        return out;
    std::size_t at = 0;
    while ((at = findNoCase(text, attribute, at)) != std::string_view::npos) {
        const std::size_t start = at;
        at += attribute.size();
        // The name must follow a blank. At offset 0, or after "-" as in "data-class", the match is
        // skipped; at is already past the name, so the loop moves on.
        if (start == 0 || !isBlankByte(text[start - 1]))
            continue;
        std::size_t i = at;
        while (i < text.size() && isBlankByte(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            continue;
        ++i;
        // Blanks around "=" are allowed, but only double-quoted values count. Example: ` class =
        // "a"` yields "a".
        while (i < text.size() && isBlankByte(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '"')
            continue;
        const std::size_t close = text.find('"', i + 1);
        // An unclosed quote ends the scan.
        if (close == std::string_view::npos)
            break;
        // Empty values are skipped; repeats are kept once, in order of first appearance.
        if (close > i + 1)
            addOnce(out, std::string(text.substr(i + 1, close - i - 1)));
        at = close + 1;
    }
    return out;
}

std::vector<std::string> namesAfterSigil(std::string_view text, std::size_t end, char sigil)
{
    std::vector<std::string> out;
    end = std::min(end, text.size());
    for (std::size_t i = 0; i < end; ++i) {
        const char c = text[i];
        // "#" starts a comment to the line end unless it follows "$", as in "$#list".
        if (c == '#' && !(i > 0 && text[i - 1] == '$')) {
            while (i < end && text[i] != '\n' && text[i] != '\r')
                ++i;
            continue;
        }
        // Single-quoted strings are skipped, with backslash escapes inside. Double-quoted strings
        // are scanned, so names used inside them are found.
        if (c == '\'' && !(i > 0 && text[i - 1] == '\\')) {
            // A quote right after a sigil is a punctuation variable ($'), not a string.
            if (!(i > 0 && (text[i - 1] == '$'))) {
                std::size_t k = i + 1;
                while (k < end && text[k] != '\'') {
                    if (text[k] == '\\')
                        ++k;
                    ++k;
                }
                i = k;
                continue;
            }
        }
        // A name starts with an ASCII letter and goes on over letters, digits and "_". Example:
        // "$foo_1+$bar" with "$" gives foo_1 and bar.
        if (c != sigil || i + 1 >= end || !isScriptNameStart(text[i + 1]))
            continue;
        std::size_t k = i + 1;
        while (k < end && isScriptNameByte(text[k]))
            ++k;
        addOnce(out, std::string(text.substr(i + 1, k - i - 1)));
        // k - 1, so the loop's increment resumes right after the name.
        i = k - 1;
    }
    return out;
}

std::optional<ScriptElementText> firstScriptElement(std::string_view text)
{
    std::size_t at = 0;
    for (;;) {
        at = findNoCase(text, "<script", at);
        if (at == std::string_view::npos)
            return std::nullopt;
        // A name byte after "<script" means another tag name, so the search goes on past it.
        if (at + 7 < text.size() && isScriptNameByte(text[at + 7])) {
            at += 7;
            continue;
        }
        break;
    }
    const std::size_t gt = text.find('>', at);
    if (gt == std::string_view::npos)
        return std::nullopt;
    std::size_t begin = gt + 1;
    while (begin < text.size() && isBlankByte(text[begin]))
        ++begin;
    // A comment opener right after the tag is left out of the body.
    if (text.substr(begin, 4) == "<!--")
        begin += 4;
    std::size_t end = text.size();
    // The body ends at the earliest of these, matched case-insensitively from the body's start, or
    // at the text end.
    for (std::string_view stop : {"</SCRIPT", "/HEAD", "BODY"})
        end = std::min(end, findNoCase(text, stop, begin));
    if (end == std::string_view::npos)
        end = text.size();
    std::string body(text.substr(begin, end - begin));
    // All comment closers and CDATA closers are removed, wherever they appear in the body.
    for (std::string_view mark : {"-->", "]]>"}) {
        for (std::size_t p; (p = body.find(mark)) != std::string::npos;)
            body.erase(p, mark.size());
    }
    std::size_t tail = body.find_last_not_of(" \t\r\n");
    body.resize(tail == std::string::npos ? 0 : tail + 1);
    // A trailing "//", left before a removed "-->", is dropped after trimming.
    if (body.ends_with("//"))
        body.resize(body.size() - 2);
    return ScriptElementText{begin, end, std::move(body)};
}

PlainScanFacts::PlainScanFacts(std::string_view text, DocumentMode mode, const ActiveGrammar &grammar, QString documentPath)
    : m_text(text), m_mode(mode), m_grammar(grammar), m_path(std::move(documentPath))
{
}

ParentTag PlainScanFacts::parentTag(std::size_t caret) const
{
    return GetParentTag(m_text, caret, m_mode, m_grammar);
}

int PlainScanFacts::lastHeadingLevel(std::size_t caret) const
{
    caret = std::min(caret, m_text.size());
    // Walks each "<" backwards from just before the caret. Example: "<h2>x</h2><p>" with the caret
    // at the end gives 2, since "</h2" has "/" after "<".
    for (std::size_t at = m_text.rfind('<', caret == 0 ? 0 : caret - 1); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : m_text.rfind('<', at - 1)) {
        // At a caret of 0 the first match can be at the caret itself, and it is skipped.
        if (at >= caret)
            continue;
        if (at + 2 < m_text.size() && (m_text[at + 1] == 'h' || m_text[at + 1] == 'H') && m_text[at + 2] >= '1'
            && m_text[at + 2] <= '6')
            return m_text[at + 2] - '0';
    }
    return 0;
}

std::vector<std::string> PlainScanFacts::attributeValues(std::string_view attribute) const
{
    return quotedAttributeValues(m_text, attribute);
}

std::vector<std::string> PlainScanFacts::embeddedStyleSheets() const
{
    return elementContents(m_text, "style");
}

std::vector<std::string> PlainScanFacts::linkedFiles(std::string_view attribute, std::string_view extension) const
{
    std::vector<std::string> out;
    if (m_path.isEmpty())
        return out;
    const QDir folder = QFileInfo(m_path).absoluteDir();
    for (const std::string &value : quotedAttributeValues(m_text, attribute)) {
        std::string_view v = value;
        // The query and fragment are cut; with neither present, the whole value stays. Example:
        // "css/a.css?v=2" becomes "css/a.css".
        v = v.substr(0, std::min(v.find('?'), v.find('#')));
        // The value must be longer than the extension and end with it, case-insensitively.
        if (v.size() <= extension.size() || !factsEqualNoCase(v.substr(v.size() - extension.size()), extension))
            continue;
        if (v.find("://") != std::string_view::npos || v.starts_with("//"))
            continue;   // not a local file
        // Resolved against the document's folder; only existing files whose load succeeds are
        // returned.
        const QString path = QDir::cleanPath(folder.absoluteFilePath(QString::fromUtf8(v.data(), qsizetype(v.size()))));
        if (!QFileInfo(path).isFile())
            continue;
        const LoadResult loaded = LoadStringFromFile(path);
        if (const QByteArray *bytes = std::get_if<QByteArray>(&loaded))
            out.push_back(bytes->toStdString());
    }
    return out;
}

std::vector<std::string> PlainScanFacts::linkedStyleSheets() const
{
    return linkedFiles("href", ".css");
}

// The inline script, if any, comes first, followed by every linked ".js" file.
std::vector<std::string> PlainScanFacts::scriptTexts() const
{
    std::vector<std::string> out;
    if (auto script = firstScriptElement(m_text))
        out.push_back(std::move(script->text));
    for (std::string &file : linkedFiles("src", ".js"))
        out.push_back(std::move(file));
    return out;
}

// The dialect is not used; names are those before the caret.
std::vector<std::string> PlainScanFacts::sigilNames(char sigil, std::size_t caret, ScriptDialect) const
{
    return namesAfterSigil(m_text, caret, sigil);
}

// Declaration names from the whole text, each kept once.
std::vector<std::string> PlainScanFacts::perlSubs() const
{
    std::vector<std::string> out;
    for (const Declaration &d : scanDeclarations(m_text, ScriptDialect::Perl))
        addOnce(out, std::string(d.name));
    return out;
}

} // namespace quillon
