#pragma once

// The character entity table the editor's entity conversion reads: the general entities of DTD
// entity sets, written as a C++ source file that defines quillon::HtmlEntityTable
// (src/encoding/html_entities.h), sorted by name.
#include "dtd_model.h"
#include "dtdc_error.h"

#include <string>
#include <variant>
#include <vector>

namespace quillon::dtdc {

// Every value must be one numeric character reference ("&#N;" or "&#xN;"); the first declaration
// of a name wins.
std::variant<std::string, ParseError> writeEntityTable(const std::vector<EntityDecl> &entities,
                                                       const std::string &source);

} // namespace quillon::dtdc
