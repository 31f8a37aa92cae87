#include "dtd_queries.h"

#include <algorithm>

namespace quillon {

bool IsEmptytag(const ActiveGrammar &grammar, std::string_view text)
{
    return grammar.emptyElements.find(lowerAscii(text) + ">") != std::string::npos;
}

bool IsBlockElement(const ActiveGrammar &grammar, std::string_view name)
{
    return grammar.blockSet.find("|" + lowerAscii(name) + "|") != std::string::npos;
}

bool IsInlineElement(const ActiveGrammar &grammar, std::string_view name)
{
    return grammar.inlineSet.find("|" + lowerAscii(name) + "|") != std::string::npos;
}

bool IsOmissibleEnd(const ActiveGrammar &grammar, std::string_view name)
{
    return grammar.omissibleEnd.find("<" + lowerAscii(name) + ">") != std::string::npos;
}

std::optional<std::size_t> declarationIndex(const ActiveGrammar &grammar, std::string_view name)
{
    for (std::size_t i = 0; i < grammar.elementNames.size(); ++i)
        if (equalsIgnoringCase(grammar.elementNames[i], name))
            return i < grammar.elementDecls.size() ? std::optional<std::size_t>(i) : std::nullopt;
    return std::nullopt;
}

std::string contentModel(const ActiveGrammar &grammar, std::string_view name)
{
    auto index = declarationIndex(grammar, name);
    if (!index)
        return {};
    std::string_view line = grammar.elementDecls[*index];
    if (line.size() <= 4)
        return {};
    line.remove_prefix(4);
    return std::string(line.substr(0, line.find('\xFF')));
}

std::vector<std::string> attributeFields(const ActiveGrammar &grammar, std::string_view name)
{
    auto index = declarationIndex(grammar, name);
    if (!index)
        return {};
    auto fields = splitBytes(grammar.elementDecls[*index], '\xFF');
    if (fields.size() <= 3)
        return {};
    return {fields.begin() + 3, fields.end()};
}

std::optional<TagOmission> tagOmission(const ActiveGrammar &grammar, std::string_view name)
{
    auto index = declarationIndex(grammar, name);
    if (!index)
        return std::nullopt;
    const std::string &line = grammar.elementDecls[*index];
    // "S" 0xFF "E" 0xFF ...: each flag is the first byte of its field.
    if (line.size() < 3 || line[1] != '\xFF')
        return std::nullopt;
    return TagOmission{line[0] == 'O' || line[0] == 'o', line[2] == 'O' || line[2] == 'o'};
}

namespace {

// "%name;" from "name", "%name" or "%name;".
std::string referenceForm(std::string_view name)
{
    if (!name.empty() && name.front() == '%')
        name.remove_prefix(1);
    if (!name.empty() && name.back() == ';')
        name.remove_suffix(1);
    return "%" + std::string(name) + ";";
}

} // namespace

std::optional<std::string> entityValue(const ActiveGrammar &grammar, std::string_view name)
{
    if (const std::string *value = grammar.entities.find(referenceForm(name)))
        return *value;
    return std::nullopt;
}

std::vector<std::string> entityNames(const ActiveGrammar &grammar)
{
    std::vector<std::string> names;
    for (const std::string &line : grammar.entities.lines()) {
        std::string_view reference(line);
        reference = reference.substr(0, reference.find('\t'));
        if (reference.size() < 3 || reference.front() != '%' || reference.back() != ';')
            continue;
        std::string name(reference.substr(1, reference.size() - 2));
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

namespace {

// The pieces of the group that starts at the first `opener` ("-(" or "+("), expanded.
std::vector<std::string> groupPieces(const ActiveGrammar &grammar, std::string_view model, std::string_view opener)
{
    auto at = model.find(opener);
    if (at == std::string_view::npos)
        return {};
    std::size_t open = at + 1;
    std::size_t close = open;
    int level = 0;
    for (; close < model.size(); ++close) {
        if (model[close] == '(')
            ++level;
        else if (model[close] == ')' && --level == 0)
            break;
    }
    std::string expanded = RepEntity(model.substr(open, close + 1 - open), grammar.entities);
    std::string bare;
    for (char c : expanded)
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ' && c != '(' && c != ')')
            bare += c;
    std::vector<std::string> pieces;
    for (auto &piece : splitBytes(bare, '|'))
        if (!piece.empty() && !equalsIgnoringCase(piece, "#PCDATA") && !equalsIgnoringCase(piece, "CDATA"))
            pieces.push_back(std::move(piece));
    return pieces;
}

} // namespace

void SetBannedTag(ActiveGrammar &grammar, std::string_view model)
{
    grammar.excludedTags.clear();
    for (const auto &piece : groupPieces(grammar, model, "-("))
        grammar.excludedTags += "<" + lowerAscii(piece) + ">";
}

void SetArrowedTag(ActiveGrammar &grammar, std::string_view model)
{
    grammar.includedTags.clear();
    for (const auto &piece : groupPieces(grammar, model, "+(")) {
        if (!grammar.includedTags.empty())
            grammar.includedTags += '|';
        grammar.includedTags += piece;
    }
}

std::vector<std::string> allowedChildren(ActiveGrammar &grammar, std::string_view name, bool lowerCaseElements)
{
    if (!declarationIndex(grammar, name) || IsEmptytag(grammar, "<" + std::string(name)))
        return {};
    std::string model = contentModel(grammar, name);
    SetBannedTag(grammar, model);
    SetArrowedTag(grammar, model);
    bool lower = grammar.xhtmlSyntax || lowerCaseElements;
    std::vector<std::string> children;
    for (auto &piece : splitBytes(ConvertREX(RepEntity(model, grammar.entities)) + "|" + grammar.includedTags, '|')) {
        if (piece.empty() || equalsIgnoringCase(piece, "#PCDATA") || equalsIgnoringCase(piece, "CDATA"))
            continue;
        if (grammar.excludedTags.find("<" + lowerAscii(piece) + ">") != std::string::npos)
            continue;
        if (lower)
            piece = lowerAscii(piece);
        if (std::find(children.begin(), children.end(), piece) == children.end())
            children.push_back(std::move(piece));
    }
    return children;
}

bool IsHTMLMode(std::string_view fileType)
{
    return equalsIgnoringCase(fileType, "html");
}

bool IsXMLMode(std::string_view fileType)
{
    return equalsIgnoringCase(fileType, "xml");
}

bool IsFrameMode(const QString &caption)
{
    return caption == QLatin1String("HTML 4.01 Frameset") || caption == QLatin1String("XHTML 1.0 FrameSet");
}

} // namespace quillon
