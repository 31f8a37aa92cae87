#pragma once

// Where the caret stands in the markup: scans left and right of a byte offset of the document
// text. Nothing here keeps a parse tree; every answer comes from the bytes near the caret.
#include "active_grammar.h"
#include "editor/document_mode.h"
#include "editor/token_kind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

TokenLanguage tokenLanguageOf(DocumentMode mode);

// The name token of the tag that holds the caret, or empty between tags. Comments give "!--",
// CDATA sections "![CDATA[", a server block "<% " gives "%".
std::string GetELM2(std::string_view text, std::size_t caret, bool stripSlash = false);

// The nearest "<" left of the caret and its name token (a ">" on the way does not stop it).
struct TagOpening {
    std::size_t position = 0;   // of the "<"; callers move the caret there
    std::string name;
};
std::optional<TagOpening> GetELM(std::string_view text, std::size_t caret);

// The name token of the nearest tag that begins left of the caret, comments skipped.
std::string GetPreELM(std::string_view text, std::size_t caret);

// The tag that holds the caret, from its "<" up to but excluding its ">", or empty.
std::string GetOnceTag(std::string_view text, std::size_t caret);

bool IsInPHP(std::string_view text, std::size_t caret);

// The innermost open element left of the caret. In Perl documents, and in PHP documents inside a
// PHP block, only the print / echo string around the caret is searched.
struct ParentTag {
    std::string name;                 // empty when there is none
    bool inScriptString = false;      // the caret stands in a print / echo string
};
ParentTag GetParentTag(std::string_view text, std::size_t caret, DocumentMode mode, const ActiveGrammar &grammar);
// The plain markup walk, for text that is known to be markup.
std::string parentElementIn(std::string_view text, std::size_t caret, const ActiveGrammar &grammar);

// Attribute and attribute-value candidates are due at the caret (the chkAutoAttr / chkAutoAttrV
// settings are passed in as `enabled`).
bool IsAttrMode(std::string_view text, std::size_t caret, DocumentMode mode, bool enabled);
bool IsAttrVMode(std::string_view text, std::size_t caret, DocumentMode mode, bool enabled);

// A style sheet or script file by its file type or its extension.
bool IsCSSMode(std::string_view fileType, std::string_view fileName);
bool IsJSMode(std::string_view fileType, std::string_view fileName);

// The hexadecimal digits of a "#" colour code under the caret, or empty.
std::string GetCurrentTokenColor(std::string_view text, std::size_t caret);

// The tag names of a selection that find no partner: a start tag pairs with the first later end
// tag of the same name; empty elements, comments, CDATA, DOCTYPE and "?xml" never count.
std::vector<std::string> unbalancedTags(std::string_view selection, const ActiveGrammar &grammar);

} // namespace quillon
