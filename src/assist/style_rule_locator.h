#pragma once

// Finds the style rule of a class or id value for the Ctrl+click jump: first in the document's
// own style sheet, then in the style sheets its link elements name. The style-sheet support
// implements it; until then NoStyleRuleLocator finds nothing.
#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

struct StyleRuleQuery {
    QString documentPath;   // empty for a never-saved document
    QByteArray documentText;
    QByteArray element;     // the element whose attribute was clicked
    bool isClass = true;    // class, else id
    QByteArray name;        // the value without quotes
};

struct StyleRuleHit {
    QString file;           // empty: the document itself
    qsizetype position = 0; // byte offset in that file's text as opened
};

class StyleRuleLocator {
public:
    virtual ~StyleRuleLocator() = default;
    virtual std::optional<StyleRuleHit> locate(const StyleRuleQuery &query) = 0;
};

class NoStyleRuleLocator : public StyleRuleLocator {
public:
    std::optional<StyleRuleHit> locate(const StyleRuleQuery &) override { return std::nullopt; }
};

} // namespace quillon
