#pragma once

// The text rewrites of the editing commands, as pure functions over UTF-8 bytes. A line ends at
// CR LF, CR or LF (raw documents keep all three), and every rewrite keeps each line's own end.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace quillon {

struct ByteRange {
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const ByteRange &, const ByteRange &) = default;
};

// The length of the line end starting at `at` (2 for CR LF, 1 for a lone CR or LF), else 0.
qsizetype lineEndLengthAt(QByteArrayView text, qsizetype at);

enum class TrimSide { Left, Right, Both };
// Removes the leading and/or trailing run of blanks and control characters of every line.
QByteArray trimLines(QByteArrayView text, TrimSide side);

// Every TAB becomes `width` blanks (not aligned to tab stops).
QByteArray tabsToSpaces(QByteArrayView text, int width);
// Every run of `width` blanks becomes one TAB, scanning from the left.
QByteArray spacesToTabs(QByteArrayView text, int width);
// Removes every line end (CR LF, CR, LF) and nothing else.
QByteArray removeLineEnds(QByteArrayView text);

// Select text: from the nearest ">" left of the caret, after the blanks and line breaks that
// follow it, up to the next "<" or the end. nullopt without a ">" on the left.
std::optional<ByteRange> textBetweenTags(QByteArrayView text, qsizetype caret);

// The rows a line command puts the caret on or selects. The number is the line as status panel 1
// shows it (from 1).
// Line jump: a non-number counts as 0; the row is clamped into the text.
int lineJumpRow(const QString &answer, int rowCount);

// The scrolling rule after a jump.
struct ScrollTarget {
    int topRow = 0;
    int leftColumn = 0;
    friend bool operator==(const ScrollTarget &, const ScrollTarget &) = default;
};
ScrollTarget scrollFor(int caretRow, int caretColumn, int rowCount, int visibleRows, int visibleColumns, bool wrapping);

} // namespace quillon
