/*
 * Implements the text rewrites and caret rules of the editing commands as free functions with no
 * editor state. trimLines and removeLineEnds walk the lines through forEachLine, which uses
 * lineEndLengthAt so that CR LF counts as one line end. The other functions work on the whole byte
 * range or on plain numbers.
 */
#include "editor/text_commands.h"

#include <QString>

#include <algorithm>

namespace quillon {

namespace {

bool isBlankOrControl(char c)
{
    const auto u = static_cast<unsigned char>(c);
    // Bytes 0x80 and up never match, so UTF-8 sequences stay intact; CR and LF are excluded even
    // though forEachLine's content ranges never contain them.
    return (u <= 0x20 && c != '\r' && c != '\n') || u == 0x7F;
}

// Calls visit(contentStart, contentEnd, endLength) for each line, the last one without an end
// included only when it is not empty.
template <typename Visit>
void forEachLine(QByteArrayView text, Visit visit)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype endLength = lineEndLengthAt(text, i);
        visit(start, i, endLength);
        // Skips the LF of a CR LF pair: for "a\r\nb" the first visit is (0, 1, 2) and the next
        // line starts at 3.
        i += endLength - 1;
        start = i + 1;
    }
    // A text that ends in a line end produces no empty last line, and an empty text visits
    // nothing.
    if (start < size)
        visit(start, size, qsizetype(0));
}

} // namespace

qsizetype lineEndLengthAt(QByteArrayView text, qsizetype at)
{
    if (at < 0 || at >= text.size())
        return 0;
    if (text[at] == '\n')
        return 1;
    if (text[at] != '\r')
        return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

QByteArray trimLines(QByteArrayView text, TrimSide side)
{
    QByteArray out;
    out.reserve(text.size());
    forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype endLength) {
        qsizetype from = start;
        qsizetype to = end;
        if (side != TrimSide::Right)
            while (from < to && isBlankOrControl(text[from]))
                ++from;
        if (side != TrimSide::Left)
            while (to > from && isBlankOrControl(text[to - 1]))
                --to;
        out.append(text.sliced(from, to - from));
        out.append(text.sliced(end, endLength));
    });
    return out;
}

QByteArray tabsToSpaces(QByteArrayView text, int width)
{
    // A negative width counts as zero, which deletes every TAB.
    const QByteArray blanks(std::max(width, 0), ' ');
    const qsizetype tabs = std::count(text.begin(), text.end(), '\t');
    QByteArray out;
    out.reserve(text.size() + tabs * (blanks.size() - 1));
    qsizetype start = 0;
    for (qsizetype at = text.indexOf('\t'); at >= 0; at = text.indexOf('\t', start)) {
        out.append(text.sliced(start, at - start));
        out.append(blanks);
        start = at + 1;
    }
    out.append(text.sliced(start));
    return out;
}

QByteArray spacesToTabs(QByteArrayView text, int width)
{
    if (width <= 0)
        return text.toByteArray();
    QByteArray out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (text[i] != ' ') {
            out.append(text[i++]);
            continue;
        }
        qsizetype run = i;
        while (run < size && text[run] == ' ')
            ++run;
        const qsizetype blanks = run - i;
        // Each run becomes whole TABs plus leftover blanks: 9 blanks at width 4 become two TABs
        // and one blank.
        out.append(QByteArray(blanks / width, '\t'));
        out.append(QByteArray(blanks % width, ' '));
        i = run;
    }
    return out;
}

QByteArray removeLineEnds(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size());
    forEachLine(text, [&](qsizetype start, qsizetype end, qsizetype) { out.append(text.sliced(start, end - start)); });
    return out;
}

std::optional<ByteRange> textBetweenTags(QByteArrayView text, qsizetype caret)
{
    // Clamping maps an out-of-range caret to an end of the text; at 0 there is nothing on the
    // left, so the result is nullopt.
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    // ">" and "<" never occur inside a UTF-8 sequence, so a plain byte search is safe.
    const qsizetype close = caret > 0 ? text.first(caret).lastIndexOf('>') : -1;
    if (close < 0)
        return std::nullopt;
    qsizetype start = close + 1;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n'))
        ++start;
    // Blanks just before the "<" stay in the range; with no "<", the range runs to the end of the
    // text.
    qsizetype end = text.indexOf('<', start);
    if (end < 0)
        end = text.size();
    return ByteRange{start, end - start};
}

int lineJumpRow(const QString &answer, int rowCount)
{
    bool ok = false;
    const int line = answer.trimmed().toInt(&ok);
    // Converts the 1-based answer to a row: "5" in a 3-row text gives 2, "abc" gives 0, and an
    // empty text gives 0.
    return std::clamp((ok ? line : 0) - 1, 0, std::max(rowCount - 1, 0));
}

ScrollTarget scrollFor(int caretRow, int caretColumn, int rowCount, int visibleRows, int visibleColumns, bool wrapping)
{
    ScrollTarget target;
    if (rowCount > visibleRows)
        target.topRow = std::max(caretRow - visibleRows / 4, 0);
    if (!wrapping && caretColumn > visibleColumns)
        target.leftColumn = std::max(caretColumn - visibleColumns / 2, 0);
    return target;
}

} // namespace quillon
