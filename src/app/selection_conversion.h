#pragma once

// Rewrites the selection of an editor with a text conversion as one undo step, row by row for a
// box selection (the text between the rows stays), and leaves the result selected.
#include "encoding/text_conversions.h"

#include <functional>
#include <optional>

namespace quillon {

class Editor;

using TextConversion = std::function<ConvertedText(QByteArrayView)>;

// How many characters the conversion changed; nullopt, with nothing changed, when the selection
// is wider than widthLimit display columns (0: no limit).
std::optional<qsizetype> ConvertEditorSelection(Editor &editor, const TextConversion &convert, qsizetype widthLimit);

} // namespace quillon
