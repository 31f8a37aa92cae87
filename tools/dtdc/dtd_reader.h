#pragma once

// Reads an SGML or XML DTD with its external modules: marked sections, parameter entities (first
// declaration wins), name groups, ATTLISTs merged in source order.
#include "catalog.h"
#include "dtd_model.h"
#include "dtdc_error.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace quillon::dtdc {

struct ReadOptions {
    bool xml = false;             // XML rules: names are case-sensitive, no minimisation flags
    std::string prelude;          // declarations read before the DTD, as an internal subset would be
    const Catalog *catalog = nullptr;
    // Loads an external entity; the default reads the file. nullopt when it cannot be read.
    std::function<std::optional<std::string>(const std::string &path)> load;
};

std::variant<DtdModel, ParseError> readDtd(const std::string &mainFile, const ReadOptions &options);

// Bytes that end a parameter-entity name in the compiled text's expansion rule.
bool isReferenceStop(char c);
// Characters of a parameter-entity name in a DTD source.
bool isNameChar(char c);

} // namespace quillon::dtdc
