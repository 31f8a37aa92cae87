/*
 * Reads an SGML-style catalog in two passes: a tokenizer splits the text into bare words and
 * quoted literals and skips -- comments, then a loop matches each keyword against its fixed
 * argument count. Only PUBLIC and SYSTEM entries are stored, each mapping an id to a path made
 * absolute against baseFolder; every other known keyword is skipped together with its arguments.
 * resolve tries the public id first and then the system id, normalizing public ids the same way
 * parse does.
 */
#include "catalog.h"

#include <cctype>
#include <vector>

namespace quillon::dtdc {

// Runs of whitespace collapse to one space and leading and trailing ones are dropped, so "  -//A
// B\n " gives "-//A B".
std::string normalizePublicId(const std::string &id)
{
    std::string out;
    bool blank = false;
    for (unsigned char c : id) {
        if (std::isspace(c)) {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += char(c);
    }
    return out;
}

std::variant<Catalog, ParseError> Catalog::parse(const std::string &text, const std::string &file,
                                                 const std::string &baseFolder)
{
    struct Token {
        std::string text;
        std::size_t pos;
    };
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = text[i];
        if (std::isspace(c)) {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            // A comment ends at the next --, and its closing pair is never read again as a new
            // opening.
            std::size_t end = text.find("--", i + 2);
            if (end == std::string::npos)
                return ParseError{"unterminated comment", file, i};
            i = end + 2;
        } else if (c == '"' || c == '\'') {
            std::size_t end = text.find(char(c), i + 1);
            if (end == std::string::npos)
                return ParseError{"unterminated literal", file, i};
            // A literal keeps its inner text as is, with no escapes, and its recorded position is
            // the opening quote.
            tokens.push_back({text.substr(i + 1, end - i - 1), i});
            i = end + 1;
        } else {
            std::size_t start = i;
            // A bare word also stops at a quote, so PUBLIC"x" becomes two tokens.
            while (i < text.size() && !std::isspace((unsigned char)text[i]) && text[i] != '"' && text[i] != '\'')
                ++i;
            tokens.push_back({text.substr(start, i - start), start});
        }
    }

    Catalog catalog;
    auto local = [&](const std::string &name) {
        // A name starting with / is kept; any other name is joined to baseFolder with a slash.
        return (!name.empty() && name[0] == '/') ? name : baseFolder + "/" + name;
    };
    for (std::size_t t = 0; t < tokens.size();) {
        std::string keyword = tokens[t].text;
        for (auto &ch : keyword)
            ch = char(std::toupper((unsigned char)ch));
        int args = 0;
        if (keyword == "PUBLIC" || keyword == "SYSTEM" || keyword == "DTDDECL" || keyword == "DELEGATE")
            args = 2;
        else if (keyword == "SGMLDECL" || keyword == "DOCUMENT" || keyword == "CATALOG" || keyword == "BASE"
                 || keyword == "OVERRIDE" || keyword == "DOCTYPE" || keyword == "ENTITY" || keyword == "LINKTYPE"
                 || keyword == "NOTATION")
            args = (keyword == "DOCTYPE" || keyword == "ENTITY" || keyword == "LINKTYPE" || keyword == "NOTATION") ? 2 : 1;
        else
            return ParseError{"unknown catalog entry " + tokens[t].text, file, tokens[t].pos};
        // Both argument indexes must exist; for example, PUBLIC as the next-to-last token fails
        // here.
        if (t + args >= tokens.size())
            return ParseError{"catalog entry " + keyword + " lacks its arguments", file, tokens[t].pos};
        if (keyword == "PUBLIC")
            catalog.m_public.emplace(normalizePublicId(tokens[t + 1].text), local(tokens[t + 2].text));
        else if (keyword == "SYSTEM")
            catalog.m_system.emplace(tokens[t + 1].text, local(tokens[t + 2].text));
        t += args + 1;
    }
    return catalog;
}

std::string Catalog::resolve(const std::string &publicId, const std::string &systemId) const
{
    if (!publicId.empty()) {
        auto it = m_public.find(normalizePublicId(publicId));
        if (it != m_public.end())
            return it->second;
    }
    if (!systemId.empty()) {
        auto it = m_system.find(systemId);
        if (it != m_system.end())
            return it->second;
    }
    // An empty result means no match, or that both ids were empty.
    return {};
}

} // namespace quillon::dtdc
