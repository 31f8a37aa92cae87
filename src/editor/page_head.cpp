/*
 * Builds the text of a new document from an existing page: its head part with the title text
 * emptied, then the body start tag, then everything from the whitespace before the body end tag
 * on. Tag positions come from TagBuilder::findElement, and tagEnd finds the closing ">" of each
 * start tag so that a ">" inside a quoted attribute value does not end the tag.
 */
#include "editor/page_head.h"

#include "platform/tag_builder.h"

namespace quillon {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The ">" that ends the tag starting at `at`, quoted attribute values taken whole; -1 when none.
qsizetype tagEnd(QByteArrayView text, qsizetype at)
{
    char quote = 0;
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if ((c == '"' || c == '\'') && text[i - 1] == '=') {
            // A quote opens a value only right after "=", so an apostrophe in an unquoted position
            // does not start one.
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

// The head part with the title element's text dropped, its tags kept.
QByteArray withoutTitleText(QByteArrayView head)
{
    const qsizetype open = TagBuilder::findElement(head, "title");
    if (open < 0)
        return head.toByteArray();
    const qsizetype openEnd = tagEnd(head, open);
    if (openEnd < 0)
        return head.toByteArray();
    const qsizetype close = TagBuilder::findElement(head, "title", openEnd + 1, true);
    if (close < 0)
        return head.toByteArray();
    // Keeps the title start tag through its ">" and everything from the title end tag on, so only
    // the text between them is dropped.
    return head.first(openEnd + 1).toByteArray() + head.sliced(close).toByteArray();
}

} // namespace

std::optional<QByteArray> pageHeadText(QByteArrayView text)
{
    const qsizetype body = TagBuilder::findElement(text, "body");
    if (body < 0)
        return std::nullopt;
    const qsizetype bodyTagEnd = tagEnd(text, body);
    if (bodyTagEnd < 0)
        return std::nullopt;
    // The end tag is searched only after the start tag's ">"; if any of the three searches fails,
    // the result is nullopt.
    const qsizetype bodyEnd = TagBuilder::findElement(text, "body", bodyTagEnd + 1, true);
    if (bodyEnd < 0)
        return std::nullopt;
    qsizetype tail = bodyEnd;
    // Moves back over the blanks and line breaks before the end tag, stopping just after the start
    // tag's ">", so the body content is dropped but that trailing whitespace is kept.
    while (tail > bodyTagEnd + 1 && isSpace(text[tail - 1]))
        --tail;
    return withoutTitleText(text.first(body)) + text.sliced(body, bodyTagEnd + 1 - body).toByteArray()
           + text.sliced(tail).toByteArray();
}

} // namespace quillon
