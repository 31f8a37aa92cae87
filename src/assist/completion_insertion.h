#pragma once

// What inserting a chosen candidate writes: the list's kind and the keys decide how the chosen
// text is cut, indented and quoted before it goes through the boilerplate insertion.
#include "completion_candidates.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

struct InsertionInputs {
    std::string_view text;          // the document as it is now (typed filter included)
    std::size_t caret = 0;
    std::size_t filterBytes = 0;    // the typed filter's bytes left of the caret (typeThrough)
    bool typeThrough = false;
    bool insertCaption = false;
    bool openedByLessThan = false;
    bool endTagCut = false;         // Shift held or actIgnoreCloseTag checked
    std::string_view indentElements;  // "|table|ul|" (data/elmindent.dat)
    std::string_view indentStep;      // one indent step
    DocumentMode mode = DocumentMode::Html;
    bool caretInDoubleQuotedString = false;  // Perl / PHP
    int rdoPerlDQinDQ = 2;                   // 0 single quotes, 1 backslash-escaped, 2 as is
};

struct PreparedInsertion {
    std::size_t removeBefore = 0;   // bytes deleted left of the caret first (the typed filter, a "<")
    std::string text;
    bool literal = false;           // inserted as it stands
};

PreparedInsertion prepareInsertion(const Candidate &chosen, const InsertionInputs &in);

} // namespace quillon
