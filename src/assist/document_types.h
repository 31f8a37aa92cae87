#pragma once

// The built-in document types, in menu order, and the choice of one from a DOCTYPE. The seventeen
// legacy types come first; later types are appended, so stored positions keep their meaning.
#include "compiled_dtd.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quillon {

struct DocumentType {
    const char *action;       // "acthtml32"; the compiled DTD is "db" + the name without "act", in lower case
    const char *caption;      // UTF-8
    const char *doctypeLine;  // the Hint; empty for the browser dialects and i-mode
    bool xhtmlSyntax;
    bool modularXhtml;
    bool wmlMode;
    bool lowerCaseNames = false;   // an HTML mode written in lower case (tags and attributes)

    // "html32", "html5" (of "actHTML5"): the name the blob, the DTD sources and quillon-dtd use.
    std::string typeName() const
    {
        std::string name(action + 3);
        for (auto &c : name)
            c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        return name;
    }
    std::string blobName() const { return "db" + typeName(); }
};

inline constexpr int kDocumentTypeCount = 18;
// Position of "HTML (Living Standard)", the first type after the seventeen.
inline constexpr int kLivingStandardPosition = 17;
// The types stand in the menu after the grammar settings item and a separator.
inline constexpr int kFirstTypeMenuItem = 2;
// Position (from 0) of the type used when grammar/count holds nothing usable.
inline constexpr int kDefaultTypePosition = 1;   // HTML 4.01 Transitional

const std::array<DocumentType, kDocumentTypeCount> &documentTypes();
// Position of a type by its name without "act" ("xhtml1strict"), or nullopt.
std::optional<int> documentTypePosition(std::string_view typeName);

// The compiled DTD of a type, read from the program's resources.
std::variant<CompiledDtd, ParseError> loadCompiledDtd(const DocumentType &type);

// The DOCTYPE of a document reduced to the form the Hints are written in: the first exact
// "<!DOCTYPE" up to the next ">", runs of TAB, LF, CR and blanks made one blank (leading ones
// dropped), and every "4.0 " made "4.01 ". nullopt without a complete DOCTYPE.
std::optional<std::string> normalizedDoctype(std::string_view documentText);
// True when the document's first DOCTYPE (keyword in any case) is "<!DOCTYPE html>" or its
// legacy-compatible form with SYSTEM "about:legacy-compat".
bool isLivingStandardDoctype(std::string_view documentText);
// The menu item (position + 2) of the Living Standard type for such a DOCTYPE, else of the type
// whose Hint equals the normalised DOCTYPE, or nullopt.
std::optional<int> judgeDocumentType(std::string_view documentText);

} // namespace quillon
