/*
 * Indents and unindents whole lines of a selection, and builds the small indent strings generated
 * markup uses. SetIndent and SetUnIndent both widen the selection back to the start of its first
 * line. Each returns one TextEdit that replaces that whole block and selects the result. Indent
 * widths are signed: a positive number counts blanks, zero or negative counts tabs.
 */
#include "indentation.h"

#include "insertion.h"

#include <algorithm>

namespace quillon {

namespace {

qsizetype lineStartOf(QByteArrayView text, qsizetype position)
{
    // lastIndexOf gives -1 when no break precedes, so the +1 yields 0. Example: in "ab\ncd",
    // position 3 finds the break at 2 and returns 3.
    return position > 0 ? text.lastIndexOf('\n', position - 1) + 1 : 0;
}

bool isTrimmed(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

TextEdit SetIndent(QByteArrayView text, ByteSpan selection, QByteArrayView unit)
{
    const qsizetype from = lineStartOf(text, selection.start);
    const qsizetype to = selection.end();
    const QByteArrayView block = text.sliced(from, to - from);
    QByteArray out;
    out.reserve(block.size() + unit.size() * (1 + block.count('\n')));
    out.append(unit);
    for (qsizetype i = 0; i < block.size(); ++i) {
        out += block[i];
        // The i + 1 test adds no unit after a final line break, so the line following the
        // selection is untouched.
        if (block[i] == '\n' && i + 1 < block.size())
            out.append(unit);
    }
    return TextEdit{from, block.size(), out, {from, out.size()}};
}

std::optional<TextEdit> SetUnIndent(QByteArrayView text, ByteSpan selection, QByteArrayView unit)
{
    if (unit.isEmpty())
        return std::nullopt;
    const qsizetype from = lineStartOf(text, selection.start);
    const qsizetype to = selection.end();
    const QByteArrayView block = text.sliced(from, to - from);
    QByteArray out;
    out.reserve(block.size());
    bool changed = false;
    qsizetype i = 0;
    // True only when the selection starts exactly at a line start; otherwise the partly selected
    // first line keeps its indent.
    bool lineStart = from == selection.start;
    // A line starting at the selection's end (after a final line break) is not selected.
    while (i < block.size()) {
        if (lineStart && block.sliced(i).startsWith(unit)) {
            i += unit.size();
            changed = true;
        }
        lineStart = false;
        const qsizetype nl = block.indexOf('\n', i);
        const qsizetype next = nl < 0 ? block.size() : nl + 1;
        out.append(block.sliced(i, next - i));
        i = next;
        lineStart = nl >= 0;
    }
    // With an empty selection at a line start the line itself is the selection.
    if (block.isEmpty() && from == selection.start && text.sliced(from).startsWith(unit)) {
        return TextEdit{from, unit.size(), {}, {from, 0}};
    }
    if (!changed)
        return std::nullopt;
    return TextEdit{from, block.size(), out, {from, out.size()}};
}

QByteArray GetPresentIndent(QByteArrayView text, qsizetype position)
{
    const qsizetype start = lineStartOf(text, position);
    qsizetype end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return text.sliced(start, end - start).toByteArray();
}

QByteArray GetHTMLIndent(int indentWidth)
{
    return indentStep(indentWidth);
}

QByteArray GetIndentString(int n)
{
    // Example: -2 gives two tabs, 3 gives three blanks, and 0 gives an empty string.
    return n <= 0 ? QByteArray(-n, '\t') : QByteArray(n, ' ');
}

QByteArray GetNextIndentString(int n)
{
    // Example: -2 gives three tabs, 3 gives four blanks, and 0 gives one tab.
    return n <= 0 ? QByteArray(1 - n, '\t') : QByteArray(n + 1, ' ');
}

int GetPresentIndentValue(QByteArrayView text, qsizetype position)
{
    int value = 0;
    for (char c : GetPresentIndent(text, position))
        value += c == ' ' ? 1 : -1;
    return value;
}

ByteSpan TrimSelText(QByteArrayView text, ByteSpan selection)
{
    qsizetype start = selection.start;
    qsizetype end = selection.end();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return {start, end - start};
}

QByteArray tabIndentUnit(bool softTabs, int tabWidth)
{
    // The width is raised to at least one blank, so a zero or negative tab width still indents.
    return softTabs ? QByteArray(std::max(1, tabWidth), ' ') : QByteArray("\t");
}

} // namespace quillon
