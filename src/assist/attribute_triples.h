#pragma once

// The attributes an element's declaration gives it, as (name, type, default) triples: the one
// builder behind the grammar viewer and attribute completion.
#include "active_grammar.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct AttributeTriple {
    std::string name;
    std::string type;           // "CDATA", "(left|right)", ...
    std::string defaultValue;   // "#IMPLIED", "#REQUIRED", "#FIXED-value", a literal with its quotes
};

// Entity fields are expanded and tokenised; "#FIXED" and its value become one token. A tail
// shorter than a triple is dropped.
std::vector<AttributeTriple> buildAttributeTriples(const std::vector<std::string> &fields, const EntityTable &entities);
std::vector<AttributeTriple> attributeTriples(const ActiveGrammar &grammar, std::string_view element);

// One row of the viewer's attribute table.
struct AttributeRow {
    std::string name;
    std::string mark;     // "○", "★" (required) or "☆" (fixed, or a default in single quotes)
    std::string values;   // the type with " / " between choices, or the single-quoted default
};

// Names in lower case when `lowerCaseNames` (XHTML syntax or the user's setting), else upper case.
std::vector<AttributeRow> attributeRows(const std::vector<AttributeTriple> &triples, bool lowerCaseNames);

} // namespace quillon
