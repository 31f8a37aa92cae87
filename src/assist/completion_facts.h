#pragma once

// What the candidate builders ask about the document beyond the bytes around the caret. The plain
// form scans the text on each question; an index kept per document can answer the same questions.
#include "caret_context.h"
#include "declaration_scan.h"

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

class CompletionFacts {
public:
    virtual ~CompletionFacts() = default;
    virtual ParentTag parentTag(std::size_t caret) const = 0;
    // The level of the last heading start tag ("<h1" .. "<h6") left of the caret, 0 when none.
    virtual int lastHeadingLevel(std::size_t caret) const = 0;
    // Every distinct double-quoted value of the attribute in the document, in text order.
    virtual std::vector<std::string> attributeValues(std::string_view attribute) const = 0;
    // The contents of the document's style elements.
    virtual std::vector<std::string> embeddedStyleSheets() const = 0;
    // The linked ".css" files (href values) that exist, read whole; none for a document never saved.
    virtual std::vector<std::string> linkedStyleSheets() const = 0;
    // The first script element's text, then (for a saved document) each ".js" file a src names.
    virtual std::vector<std::string> scriptTexts() const = 0;
    // Names after a sigil between the document start and the caret.
    virtual std::vector<std::string> sigilNames(char sigil, std::size_t caret, ScriptDialect dialect) const = 0;
    // Perl subroutine names of the whole document.
    virtual std::vector<std::string> perlSubs() const = 0;
};

// Plain scans of the text held by the caller (which must outlive this object).
class PlainScanFacts final : public CompletionFacts {
public:
    // documentPath: empty for a document never saved.
    PlainScanFacts(std::string_view text, DocumentMode mode, const ActiveGrammar &grammar, QString documentPath);

    ParentTag parentTag(std::size_t caret) const override;
    int lastHeadingLevel(std::size_t caret) const override;
    std::vector<std::string> attributeValues(std::string_view attribute) const override;
    std::vector<std::string> embeddedStyleSheets() const override;
    std::vector<std::string> linkedStyleSheets() const override;
    std::vector<std::string> scriptTexts() const override;
    std::vector<std::string> sigilNames(char sigil, std::size_t caret, ScriptDialect dialect) const override;
    std::vector<std::string> perlSubs() const override;

private:
    std::vector<std::string> linkedFiles(std::string_view attribute, std::string_view extension) const;

    std::string_view m_text;
    DocumentMode m_mode;
    const ActiveGrammar &m_grammar;
    QString m_path;
};

// The first script element: its text range and the text completion reads from it (after the start
// tag, blanks and a leading "<!--" skipped, up to "</SCRIPT", "/HEAD" or "BODY"; "-->" and "]]>"
// removed, a final "//" dropped).
struct ScriptElementText {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string text;
};
std::optional<ScriptElementText> firstScriptElement(std::string_view text);

// The names after a sigil between offset 0 and `end`, first appearance first: "#" to the line end
// is skipped unless it follows "$", and so are single-quoted strings.
std::vector<std::string> namesAfterSigil(std::string_view text, std::size_t end, char sigil);

// Distinct double-quoted values of an attribute (name compared without case), in text order.
std::vector<std::string> quotedAttributeValues(std::string_view text, std::string_view attribute);

} // namespace quillon
