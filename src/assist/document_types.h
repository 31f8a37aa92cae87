#pragma once

// The seventeen built-in document types, in menu order, and the choice of one from a DOCTYPE.
#include "compiled_dtd.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quillon {

struct DocumentType {
    const char *action;       // "acthtml32"; the compiled DTD is "db" + the name without "act"
    const char *caption;      // UTF-8
    const char *doctypeLine;  // the Hint; empty for the browser dialects and i-mode
    bool xhtmlSyntax;
    bool modularXhtml;
    bool wmlMode;

    std::string typeName() const { return std::string(action + 3); }
    std::string blobName() const { return "db" + typeName(); }
};

inline constexpr int kDocumentTypeCount = 17;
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
// The menu item (position + 2) whose Hint equals the normalised DOCTYPE, or nullopt.
std::optional<int> judgeDocumentType(std::string_view documentText);

} // namespace quillon
