#pragma once

// Questions the editor asks the active grammar. Names compare without regard to case.
#include "active_grammar.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// `text` is "<" + element name. A plain substring test of text + ">" in section 0, so "<b" is not
// found inside "<br>".
bool IsEmptytag(const ActiveGrammar &grammar, std::string_view text);
bool IsBlockElement(const ActiveGrammar &grammar, std::string_view name);
bool IsInlineElement(const ActiveGrammar &grammar, std::string_view name);
bool IsOmissibleEnd(const ActiveGrammar &grammar, std::string_view name);

// Index of the first element name equal to `name`, case-insensitively.
std::optional<std::size_t> declarationIndex(const ActiveGrammar &grammar, std::string_view name);
// The content model of an element: its declaration line without the two omission flags, up to the
// next 0xFF. Empty for an undeclared element.
std::string contentModel(const ActiveGrammar &grammar, std::string_view name);
// The attribute fields of the declaration line (from the fourth field on).
std::vector<std::string> attributeFields(const ActiveGrammar &grammar, std::string_view name);

// The omission flags of an element's declaration ("-" required, "O" omissible); nullopt for an
// undeclared element. XHTML-family types and WML always require both tags.
struct TagOmission {
    bool startOmissible = false;
    bool endOmissible = false;
};
std::optional<TagOmission> tagOmission(const ActiveGrammar &grammar, std::string_view name);

// A parameter entity's value as declared, the first declaration in force. "inline", "%inline"
// and "%inline;" all name it; names compare with case, as references do. nullopt when undeclared.
std::optional<std::string> entityValue(const ActiveGrammar &grammar, std::string_view name);
// The parameter entities in force, in declaration order, each name once.
std::vector<std::string> entityNames(const ActiveGrammar &grammar);

// Fill excludedTags from the first "-(...)" of a model, includedTags from the first "+(...)".
void SetBannedTag(ActiveGrammar &grammar, std::string_view model);
void SetArrowedTag(ActiveGrammar &grammar, std::string_view model);

// The children a content model allows, inclusions added and exclusions removed, first occurrence
// kept. Lower case under XHTML syntax or when `lowerCaseElements` (the user's setting) is on.
std::vector<std::string> allowedChildren(ActiveGrammar &grammar, std::string_view name, bool lowerCaseElements);

// The mode of the active document, from its file type ("html", "xml", ...).
bool IsHTMLMode(std::string_view fileType);
bool IsXMLMode(std::string_view fileType);
// From the active type's caption.
bool IsFrameMode(const QString &caption);

} // namespace quillon
