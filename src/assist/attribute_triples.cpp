#include "attribute_triples.h"

#include "dtd_queries.h"

namespace quillon {

std::vector<AttributeTriple> buildAttributeTriples(const std::vector<std::string> &fields, const EntityTable &entities)
{
    std::vector<std::string> tokens;
    for (const auto &field : fields) {
        if (field.empty() || field[0] != '%') {
            tokens.push_back(field);
            continue;
        }
        std::string reference = field;
        if (reference.back() != ';')
            reference += ';';
        auto pieces = splitBytes(TrimATTLIST(RepEntity(reference, entities)), '\xFF');
        tokens.insert(tokens.end(), pieces.begin() + 1, pieces.end());   // the text starts with 0xFF
    }
    std::vector<std::string> joined;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "#FIXED" && i + 1 < tokens.size()) {
            joined.push_back("#FIXED-" + tokens[i + 1]);
            ++i;
        } else {
            joined.push_back(tokens[i]);
        }
    }
    std::vector<AttributeTriple> triples;
    for (std::size_t i = 0; i + 2 < joined.size(); i += 3)
        triples.push_back({joined[i], joined[i + 1], joined[i + 2]});
    return triples;
}

std::vector<AttributeTriple> attributeTriples(const ActiveGrammar &grammar, std::string_view element)
{
    return buildAttributeTriples(attributeFields(grammar, element), grammar.entities);
}

std::vector<AttributeRow> attributeRows(const std::vector<AttributeTriple> &triples, bool lowerCaseNames)
{
    std::vector<AttributeRow> rows;
    for (const auto &t : triples) {
        AttributeRow row;
        row.name = lowerAscii(t.name);
        if (!lowerCaseNames)
            for (auto &c : row.name)
                if (c >= 'a' && c <= 'z')
                    c = char(c - 'a' + 'A');
        bool singleQuoted = t.defaultValue.size() >= 2 && t.defaultValue.front() == '\''
            && t.defaultValue.back() == '\'';
        if (t.defaultValue == "#REQUIRED")
            row.mark = "★";
        else if (singleQuoted || t.defaultValue.rfind("#FIXED", 0) == 0)
            row.mark = "☆";
        else
            row.mark = "○";
        if (singleQuoted) {
            row.values = t.defaultValue.substr(1, t.defaultValue.size() - 2);
        } else {
            std::string type = t.type;
            if (type.size() >= 2 && type.front() == '(' && type.back() == ')')
                type = type.substr(1, type.size() - 2);
            for (char c : type) {
                if (c == '|')
                    row.values += " / ";
                else
                    row.values += c;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace quillon
