/*
 * Pure functions over UTF-8 bytes for the line-sort command. splitLines breaks text into line
 * records, using lineEndLengthAt to measure each end. wholeLines widens a selection to full lines,
 * and lineCount counts the records. sortLines orders line contents by Japanese collation, while
 * each position keeps its original line end.
 */
#include "editor/line_sort.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <vector>

namespace quillon {

namespace {

// start and length cover the line's content. endLength is the size of its end and is 0 for a final
// line with no end.
struct Line {
    qsizetype start;
    qsizetype length;
    qsizetype endLength;
};

std::vector<Line> splitLines(QByteArrayView text)
{
    std::vector<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype endLength = lineEndLengthAt(text, i);
        if (!endLength)
            continue;
        lines.push_back({start, i - start, endLength});
        // A multi-byte end is skipped whole, so the loop resumes at the next line's first byte.
        i += endLength - 1;
        start = i + 1;
    }
    // Trailing text without an end becomes a last line. Text that finishes with a line end gets no
    // empty line after it.
    if (start < text.size())
        lines.push_back({start, text.size() - start, 0});
    return lines;
}

} // namespace

ByteRange wholeLines(QByteArrayView text, qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, text.size());
    end = std::clamp<qsizetype>(end, start, text.size());
    // Walks back to the start of the line holding start.
    while (start > 0 && text[start - 1] != '\r' && text[start - 1] != '\n')
        --start;
    // An end just after LF or a lone CR is at a row start. An end between CR and LF is not, so
    // that line is extended.
    const bool endsAtRowStart = end > start && (text[end - 1] == '\n' || (text[end - 1] == '\r' && lineEndLengthAt(text, end - 1) == 1));
    if (!endsAtRowStart)
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
    return ByteRange{start, end - start};
}

qsizetype lineCount(QByteArrayView lines)
{
    return qsizetype(splitLines(lines).size());
}

QByteArray sortLines(QByteArrayView text)
{
    const std::vector<Line> lines = splitLines(text);
    QCollator collator(QLocale(QLocale::Japanese, QLocale::Japan));
    std::vector<QCollatorSortKey> keys;
    keys.reserve(lines.size());
    for (const Line &line : lines)
        keys.push_back(collator.sortKey(QString::fromUtf8(text.sliced(line.start, line.length))));
    std::vector<qsizetype> order(lines.size());
    for (qsizetype i = 0; i < qsizetype(order.size()); ++i)
        order[i] = i;
    // Sorts indices rather than lines; stable_sort keeps lines with equal keys in their original
    // order.
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });

    QByteArray out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line &content = lines[order[i]];
        out.append(text.sliced(content.start, content.length));
        // Content comes from the sorted line and the end from position i, so "b\na" becomes "a\nb"
        // and the last line still has no end.
        out.append(text.sliced(lines[i].start + lines[i].length, lines[i].endLength));
    }
    return out;
}

} // namespace quillon
