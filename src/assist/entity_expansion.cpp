/*
 * Byte-level text helpers for compiled DTD data. EntityTable maps each "%name;" to its value,
 * taken from the text after the first TAB of the first line naming it. RepEntity expands
 * references recursively through the table, bounded by kEntityDepthLimit. ConvertREX and
 * TrimATTLIST reshape content models and attribute declarations, and the remaining functions split
 * and compare bytes without any encoding.
 */
#include "entity_expansion.h"

#include <cctype>

namespace quillon {

EntityTable::EntityTable(std::vector<std::string> lines) : m_lines(std::move(lines))
{
    for (const auto &line : m_lines) {
        std::string_view view(line);
        auto tab = view.find('\t');
        std::string_view ref = view.substr(0, tab);
        // A line without a TAB declares its whole text as the name, with an empty value.
        std::string_view value = tab == std::string_view::npos ? std::string_view() : view.substr(tab + 1);
        m_first.emplace(std::string(ref), std::string(value));   // emplace keeps the first line of a name
    }
}

const std::string *EntityTable::find(const std::string &reference) const
{
    auto it = m_first.find(reference);
    return it == m_first.end() ? nullptr : &it->second;
}

namespace {

bool endsName(char c)
{
    return c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ';' || c == '|';
}

void expandInto(std::string &out, std::string_view text, const EntityTable &entities, int depth)
{
    std::string reference;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && !endsName(text[j]))
            ++j;
        // The reference is always looked up as "%name;" whether or not the text has the ";", so
        // "%a" and "%a;" find the same line, and a lone "%" looks up "%;".
        reference.assign("%");
        reference.append(text.substr(i + 1, j - i - 1));
        reference += ';';
        // At the depth limit the reference is still consumed but produces nothing.
        if (depth < kEntityDepthLimit)
            if (const auto *value = entities.find(reference))
                expandInto(out, *value, entities, depth + 1);
        // A ";" right after the name is swallowed. A "|" or blank that ends the name stays and is
        // copied on the next pass.
        if (j < text.size() && text[j] == ';')
            ++j;
        i = j;
    }
}

} // namespace

std::string RepEntity(std::string_view text, const EntityTable &entities)
{
    std::string out;
    out.reserve(text.size());
    expandInto(out, text, entities, 0);
    return out;
}

std::string ConvertREX(std::string_view model)
{
    std::string out;
    // For example, "(TITLE & BASE?)" gives "TITLE|BASE" and "(#PCDATA|A)*" gives "#PCDATA|A". A
    // "|" falls to the default branch and is copied.
    for (std::size_t i = 0; i < model.size(); ++i) {
        char c = model[i];
        switch (c) {
        case ',':
        case '&':
            out += '|';
            break;
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '(':
        case ')':
        case '*':
        case '?':
            break;
        case '+':
            // A "+" that opens a group is an inclusion and ends the list; any other "+" is dropped
            // like "*".
            if (i + 1 < model.size() && model[i + 1] == '(')
                return out;
            break;
        case '-':
            return out;
        default:
            out += c;
        }
    }
    return out;
}

// For example, `href CDATA #IMPLIED` becomes 0xFF href 0xFF CDATA 0xFF #IMPLIED.
std::string TrimATTLIST(std::string_view text)
{
    std::string out;
    std::string current;
    // A bare word becomes one token as soon as a separator or another token interrupts it.
    auto flush = [&] {
        if (!current.empty()) {
            out += '\xFF';
            out += current;
            current.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\0' || c == '\t' || c == '\n' || c == '\r' || c == ' ') {
            flush();
            ++i;
        } else if (c == '"' || c == '\'') {
            flush();
            auto end = text.find(c, i + 1);
            // A quote without its partner takes the rest of the text as the literal.
            end = end == std::string_view::npos ? text.size() : end + 1;
            out += '\xFF';
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == '(') {
            flush();
            std::string group;
            int level = 0;
            // The loop starts on the "(", so level is 1 after it and returns to 0 at the matching
            // ")". "( a | b )" becomes "(a|b)", and an unbalanced group takes the rest of the
            // text.
            for (; i < text.size(); ++i) {
                char g = text[i];
                if (g == '(')
                    ++level;
                else if (g == ')')
                    --level;
                if (g != '\t' && g != '\n' && g != '\r' && g != ' ')
                    group += g;
                if (level == 0) {
                    ++i;
                    break;
                }
            }
            out += '\xFF';
            out += group;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            flush();
            auto end = text.find("--", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 2;
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return out;
}

std::vector<std::string> splitBytes(std::string_view text, char separator)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        // For example, "a||b" gives {"a", "", "b"}, and an empty text gives one empty piece.
        if (at == std::string_view::npos)
            return out;
        start = at + 1;
    }
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    // Only A to Z change, so bytes of multibyte characters pass through untouched.
    for (auto &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace quillon
