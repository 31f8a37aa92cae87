#pragma once

// Sorting whole lines, as the line-sort command does it: pure functions over UTF-8 bytes.
#include "editor/text_commands.h"

#include <QByteArray>
#include <QByteArrayView>

namespace quillon {

// The selection widened to whole lines: back to the start of its first line, forward to the end
// of its last line (without that line's end). A selection that ends at a row start ends there, so
// the line after it is not taken in.
ByteRange wholeLines(QByteArrayView text, qsizetype start, qsizetype end);
// The number of lines in a range from wholeLines.
qsizetype lineCount(QByteArrayView lines);
// The lines in ascending Japanese collation order; equal lines keep their order. The line ends
// stay where they were, so every line but the moved content keeps the text's layout.
QByteArray sortLines(QByteArrayView lines);

} // namespace quillon
