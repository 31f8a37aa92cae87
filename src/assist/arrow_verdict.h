#pragma once

// Whether an element may be inserted at the caret under the active grammar. The verdict says what
// to show; the caller turns a question into the Cancel / Ignore box and shows the notes.
#include "active_grammar.h"
#include "caret_context.h"

#include <QString>

#include <string>
#include <string_view>

namespace quillon {

class DtdSettings;

struct ArrowVerdict {
    enum class Kind { Allow, Deny, Ask };
    Kind kind = Kind::Allow;
    QString question;        // Ask: Cancel denies, Ignore allows
    QString note;            // status note shown before anything else
    QString noteWhenAllowed; // status note shown once the insertion goes ahead
    std::string parent;      // the parent found at the caret, if the check looked for one
};

// `grammar` receives the scratch exclusion and inclusion results of the children query.
ArrowVerdict judgeArrowTag(std::string_view name, std::string_view text, std::size_t caret, DocumentMode mode,
                           ActiveGrammar &grammar, const DtdSettings &settings);

} // namespace quillon
