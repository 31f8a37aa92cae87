#pragma once

// Reading an open document's file again: for the re-read command and for files another program
// changed.
#include <optional>
#include <QString>

namespace quillon {

class DocumentWindows;
class TMDIChild;

// Replaces the text with the file's, decoded as on opening, as one undo step. The caret, the first
// row shown and the bookmarks stay where they were (clamped to the new text); the document takes
// the new encoding code, becomes unmodified and its status panels follow. Returns the error
// message when the file cannot be read; the document is then unchanged.
std::optional<QString> ReloadDocument(DocumentWindows &windows, TMDIChild &child);

} // namespace quillon
