#include "tag_ranges.h"

#include "dtd_queries.h"
#include "platform/tag_builder.h"

#include <algorithm>
#include <vector>

namespace quillon {

namespace {

constexpr QByteArrayView kCommentOpen = "<!--";
constexpr QByteArrayView kCdataOpen = "<![CDATA[";
// Empty elements when the grammar names none.
constexpr QByteArrayView kRangeEmptyFallback = "<br><img><hr><bgsound><base><link><wbr><meta><area><input><isindex>";

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/' || c == '<';
}

bool rangeBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name token after "<" (a leading "/" kept), as written.
QByteArray rangeTagName(QByteArrayView text, qsizetype lt)
{
    qsizetype p = lt + 1;
    if (p < text.size() && text[p] == '/')
        ++p;
    while (p < text.size() && !isNameEnd(text[p]))
        ++p;
    return text.sliced(lt + 1, p - lt - 1).toByteArray();
}

bool isEmptyElement(const ActiveGrammar &grammar, const QByteArray &name)
{
    if (grammar.emptyElements.empty())
        return QByteArrayView(kRangeEmptyFallback).contains(QByteArray("<" + name.toLower() + ">"));
    return IsEmptytag(grammar, std::string("<") + name.constData());
}

// Calls visit(lt) for every tag from `from` up to `to`, comments and CDATA sections passed over.
template<typename Visit>
void forEachTag(QByteArrayView text, qsizetype from, qsizetype to, Visit visit)
{
    qsizetype p = from;
    while (p < to) {
        const qsizetype lt = text.indexOf('<', p);
        if (lt < 0 || lt >= to)
            return;
        const bool section = text.sliced(lt).startsWith(kCommentOpen) || text.sliced(lt).startsWith(kCdataOpen);
        if (!section && !visit(lt))
            return;
        const qsizetype end = markupEnd(text, lt);
        if (end < 0)
            return;
        p = end;
    }
}

} // namespace

qsizetype markupEnd(QByteArrayView text, qsizetype lt)
{
    const QByteArrayView rest = text.sliced(lt);
    if (rest.startsWith(kCommentOpen)) {
        const qsizetype close = text.indexOf("-->", lt + 4);
        return close < 0 ? -1 : close + 3;
    }
    if (rest.startsWith(kCdataOpen)) {
        const qsizetype close = text.indexOf("]]>", lt + kCdataOpen.size());
        return close < 0 ? -1 : close + 3;
    }
    // A quote opens a value only after "=" (blanks allowed between).
    char previous = 0;
    for (qsizetype p = lt + 1; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '>')
            return p + 1;
        if ((c == '"' || c == '\'') && previous == '=') {
            const qsizetype close = text.indexOf(c, p + 1);
            if (close < 0)
                return -1;
            p = close;
            previous = c;
            continue;
        }
        if (!rangeBlank(c))
            previous = c;
    }
    return -1;
}

std::optional<ByteSpan> Selection(QByteArrayView text, qsizetype caret)
{
    if (caret <= 0)
        return std::nullopt;
    const qsizetype lt = text.lastIndexOf('<', caret - 1);
    if (lt < 0)
        return std::nullopt;
    const qsizetype end = markupEnd(text, lt);
    if (end < 0 || caret >= end)
        return std::nullopt;
    return ByteSpan{lt, end - lt};
}

std::optional<TagRange> findTagRange(QByteArrayView text, qsizetype caret, const ActiveGrammar &grammar)
{
    if (caret <= 0)
        return std::nullopt;
    const qsizetype lt = text.lastIndexOf('<', std::min(caret, text.size()) - 1);
    if (lt < 0)
        return std::nullopt;
    const qsizetype end = markupEnd(text, lt);
    if (end < 0)
        return std::nullopt;
    const QByteArray name = rangeTagName(text, lt).toUpper();
    const bool comment = text.sliced(lt).startsWith(kCommentOpen) || text.sliced(lt).startsWith(kCdataOpen);
    if (comment || name.isEmpty() || name == "!DOCTYPE" || name == "?XML" || name.startsWith('!')
        || name.startsWith('?') || isEmptyElement(grammar, name))
        return TagRange{{lt, end - lt}, true, false, end, end};

    if (name.startsWith('/')) {
        const QByteArray element = name.mid(1);
        std::vector<std::pair<qsizetype, int>> tags;   // position, +1 start tag, -1 end tag
        forEachTag(text, 0, lt, [&](qsizetype at) {
            if (TagBuilder::isElementAt(text, at, element))
                tags.emplace_back(at, +1);
            else if (TagBuilder::isElementAt(text, at, element, true))
                tags.emplace_back(at, -1);
            return true;
        });
        int depth = 1;
        for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
            depth -= it->second;
            if (depth == 0) {
                const qsizetype innerStart = markupEnd(text, it->first);
                return TagRange{{it->first, end - it->first}, false, true, innerStart, lt};
            }
        }
        return std::nullopt;
    }

    int depth = 1;
    std::optional<TagRange> found;
    forEachTag(text, end, text.size(), [&](qsizetype at) {
        if (TagBuilder::isElementAt(text, at, name)) {
            ++depth;
        } else if (TagBuilder::isElementAt(text, at, name, true) && --depth == 0) {
            const qsizetype close = markupEnd(text, at);
            if (close >= 0)
                found = TagRange{{lt, close - lt}, false, false, end, at};
            return false;
        }
        return true;
    });
    return found;
}

TagCommandResult actCheckTagRange(const EditView &view, const ActiveGrammar &grammar)
{
    if (auto range = findTagRange(view.text, view.caret, grammar))
        return SelectSpan{range->range};
    return {};
}

TagCommandResult actGoMutualTag(const EditView &view, const ActiveGrammar &grammar)
{
    if (auto range = findTagRange(view.text, view.caret, grammar))
        return SelectSpan{{range->fromEndTag ? range->range.start : range->range.end(), 0}};
    return {};
}

TagCommandResult actDeleteCursorTag(const EditView &view)
{
    if (auto tag = Selection(view.text, view.caret))
        return TextEdit{tag->start, tag->length, {}, {tag->start, 0}};
    return {};
}

TagCommandResult actDeleteCursorTagSet(const EditView &view, const ActiveGrammar &grammar)
{
    const auto range = findTagRange(view.text, view.caret, grammar);
    if (!range)
        return {};
    const ByteSpan r = range->range;
    if (range->single)
        return TextEdit{r.start, r.length, {}, {r.start, 0}};
    const QByteArray inner = view.text.sliced(range->innerStart, range->innerEnd - range->innerStart).toByteArray();
    return TextEdit{r.start, r.length, inner, {r.start + inner.size(), 0}};
}

TagCommandResult actBackTag(const EditView &view)
{
    const QByteArrayView text = view.text;
    const qsizetype from = view.selectionStart;
    if (from <= 0)
        return {};
    const qsizetype gt = text.lastIndexOf('>', from - 1);
    if (gt < 0)
        return {};
    qsizetype lt;
    if (gt >= 2 && text.sliced(gt - 2, 2) == "--")
        lt = text.lastIndexOf(kCommentOpen, gt - 2);
    else if (gt >= 2 && text.sliced(gt - 2, 2) == "]]")
        lt = text.lastIndexOf(kCdataOpen, gt - 2);
    else
        lt = text.lastIndexOf('<', gt);
    if (lt < 0)
        return {};
    return SelectSpan{{lt, gt + 1 - lt}};
}

TagCommandResult actNextTag(const EditView &view)
{
    const QByteArrayView text = view.text;
    qsizetype p = view.selectionEnd();
    qsizetype lt = text.indexOf('<', p);
    qsizetype gt = text.indexOf('>', p);
    if (gt >= 0 && (lt < 0 || gt < lt)) {
        p = gt + 1;
        lt = text.indexOf('<', p);
        gt = text.indexOf('>', p);
    }
    if (lt < 0 || gt < lt)
        return {};
    qsizetype end = gt + 1;
    if (text.sliced(lt).startsWith(kCommentOpen)) {
        const qsizetype close = text.indexOf("-->", lt + 4);
        if (close >= 0)
            end = close + 3;
    }
    return SelectSpan{{lt, end - lt}};
}

} // namespace quillon
