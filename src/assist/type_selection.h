#pragma once

// Choosing the active document type: by position (the menu actions), by the DOCTYPE of the active
// document, and the position kept across runs in grammar/count.
#include "active_grammar.h"
#include "document_types.h"
#include "settings/ini_file.h"

#include <optional>
#include <string_view>

namespace quillon {

// Applies the type at `position` (0 = HTML 3.2): caption, DOCTYPE line, the parsed compiled DTD
// and the mode flags. On a fault in the compiled DTD the grammar is left as it was.
std::optional<ParseError> selectDocumentType(ActiveGrammar &grammar, int position);

// SetDocumentType's decision. Runs only for an HTML document with the DOCTYPE choice on and not
// while the previous run's documents are being reopened. Returns the position to select when the
// DOCTYPE names a type whose menu item differs from lastJudgedItem, which it then records.
struct DoctypeJudgeContext {
    bool htmlDocument = false;
    bool doctypeJudge = false;   // chkDoctypeJudge
    bool restoring = false;
};
std::optional<int> SetDocumentType(ActiveGrammar &grammar, const DoctypeJudgeContext &context,
                                   std::string_view documentText);

// data/grammar/count: the position saved at the last close. A missing file, a non-number or a
// number that names no type gives HTML 4.01 Transitional.
int readGrammarCount(const QString &dataFolder);
IoResult writeGrammarCount(const QString &dataFolder, int position);
// data/dtd/dtd.dat receives the position as its first line, only when the file exists.
IoResult SaveDTDIndex(const QString &dataFolder, int position);

} // namespace quillon
