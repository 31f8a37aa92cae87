/*
 * Finds subroutine declarations, Perl's "sub name {" and otherwise "function name(", and finds the
 * name a call site sits on. scanDeclarations tries declarationAt at each byte that could start the
 * keyword, and it jumps past each name it finds. findDeclaration returns the position of the first
 * matching declaration, and calledNameAt takes the name around an offset.
 */
#include "assist/declaration_scan.h"

namespace quillon {

namespace {

// Bytes from 0x80 up count as name bytes, so UTF-8 names stay whole.
bool isNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || u >= 0x80;
}

bool isDeclBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

char asLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asLower(a[i]) != asLower(b[i]))
            return false;
    return true;
}

std::size_t skipDeclBlanks(std::string_view t, std::size_t p)
{
    while (p < t.size() && isDeclBlank(t[p]))
        ++p;
    return p;
}

// The declaration whose keyword starts at pos, if one does.
std::optional<Declaration> declarationAt(std::string_view t, std::size_t pos, ScriptDialect dialect)
{
    const std::string_view keyword = dialect == ScriptDialect::Perl ? "sub" : "function";
    // A keyword starts a word: not inside a name, not a variable ("$sub", "@function").
    if (pos > 0 && (isNameByte(t[pos - 1]) || std::string_view("$@%&").find(t[pos - 1]) != std::string_view::npos))
        return std::nullopt;
    // The keyword is compared without case, so "SUB" and "Function" count.
    if (!equalNoCase(t.substr(pos, keyword.size()), keyword))
        return std::nullopt;
    std::size_t p = pos + keyword.size();
    // A blank must follow the keyword, so "subroutine" and an anonymous "function(" start nothing.
    if (p >= t.size() || !isDeclBlank(t[p]))
        return std::nullopt;
    p = skipDeclBlanks(t, p);
    // The "function &name(" form that returns a reference skips the "&".
    if (dialect == ScriptDialect::Php && p < t.size() && t[p] == '&')
        p = skipDeclBlanks(t, p + 1);
    const std::size_t nameStart = p;
    while (p < t.size() && isNameByte(t[p]))
        ++p;
    if (p == nameStart)
        return std::nullopt;
    const std::string_view name = t.substr(nameStart, p - nameStart);
    p = skipDeclBlanks(t, p);
    const char opener = dialect == ScriptDialect::Perl ? '{' : '(';
    // "sub foo {" is a Perl declaration, but "sub foo;" is not.
    if (p >= t.size() || t[p] != opener)
        return std::nullopt;
    return Declaration{name, pos};
}

} // namespace

std::vector<Declaration> scanDeclarations(std::string_view text, ScriptDialect dialect)
{
    std::vector<Declaration> found;
    const char first = dialect == ScriptDialect::Perl ? 's' : 'f';
    for (std::size_t p = 0; p < text.size(); ++p) {
        // Only a byte whose lowercase is the keyword's first letter can start one.
        if (asLower(text[p]) != first)
            continue;
        if (const auto d = declarationAt(text, p, dialect)) {
            found.push_back(*d);
            // Jumps to the name's last byte; the loop's ++p then resumes right after the name.
            p = d->name.data() - text.data() + d->name.size() - 1;
        }
    }
    return found;
}

std::optional<std::string_view> calledNameAt(std::string_view text, std::size_t offset, ScriptDialect dialect)
{
    // offset may equal the size, for a caret at the end.
    if (offset > text.size())
        return std::nullopt;
    std::size_t start = offset;
    // The name is extended both ways from the offset, so a caret inside it or just after it finds
    // the whole name.
    while (start > 0 && isNameByte(text[start - 1]))
        --start;
    std::size_t end = offset;
    while (end < text.size() && isNameByte(text[end]))
        ++end;
    if (start == end)
        return std::nullopt;
    const char before = start > 0 ? text[start - 1] : '\0';
    // In Perl only a name after "&" counts as a call; in the other dialects any name does except
    // one after "$".
    if (dialect == ScriptDialect::Perl ? before != '&' : before == '$')
        return std::nullopt;
    return text.substr(start, end - start);
}

std::optional<std::size_t> findDeclaration(std::string_view text, std::string_view name, ScriptDialect dialect)
{
    for (const Declaration &d : scanDeclarations(text, dialect)) {
        // Perl names must match with case; the others match without it.
        if (dialect == ScriptDialect::Perl ? d.name == name : equalNoCase(d.name, name))
            return d.position;
    }
    return std::nullopt;
}

} // namespace quillon
