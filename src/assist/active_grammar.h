#pragma once

// The grammar of the one document type active for the whole application.
#include "compiled_dtd.h"
#include "entity_expansion.h"

#include <QString>

#include <string>
#include <vector>

namespace quillon {

struct ActiveGrammar {
    std::string emptyElements;              // section 0 verbatim
    std::string omissibleEnd;               // section 1 verbatim
    std::vector<std::string> elementNames;
    std::vector<std::string> elementDecls;  // parallel to elementNames
    EntityTable entities;
    std::string inlineSet;                  // "|a|abbr|...|"
    std::string blockSet;
    QString caption;
    std::string doctypeLine;                // may be empty
    bool xhtmlSyntax = false;
    bool modularXhtml = false;
    bool wmlMode = false;
    bool lowerCaseNames = false;            // tags and attributes in lower case (XHTML syntax too)
    int lastJudgedItem = 0;                 // menu item last applied by the DOCTYPE choice
    std::string excludedTags;               // scratch result of SetBannedTag: "<a><form>"
    std::string includedTags;               // scratch result of SetArrowedTag: "INS|DEL"
};

// Used while no type has filled section 0 (the start-up fallback).
inline constexpr const char *kFallbackEmptyElements =
    "<br><img><hr><bgsound><base><link><wbr><meta><area><input><isindex><param><frame>";

// Replaces the tables with those of the compiled text and derives the inline and block sets.
void ParseDTD(ActiveGrammar &grammar, const CompiledDtd &dtd);

} // namespace quillon
