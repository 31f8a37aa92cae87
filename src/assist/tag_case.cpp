#include "tag_case.h"

#include "encoding/japanese_codes.h"

#include <cstring>

namespace quillon {

namespace {

bool caseBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char recased(char c, LetterCase to)
{
    if (to == LetterCase::Lower && c >= 'A' && c <= 'Z')
        return char(c + 32);
    if (to == LetterCase::Upper && c >= 'a' && c <= 'z')
        return char(c - 32);
    return c;
}

bool caseStartsWith(QByteArrayView text, qsizetype at, QByteArrayView word)
{
    return at + word.size() <= text.size() && text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// One past the closer `close` searched from `from`; the text's end when there is none.
qsizetype pastCloser(QByteArrayView text, qsizetype from, QByteArrayView close)
{
    const qsizetype at = text.indexOf(close, from);
    return at < 0 ? text.size() : at + close.size();
}

// The element whose contents are raw text (script, style) named by a start tag at `lt`.
QByteArrayView rawTextElement(QByteArrayView text, qsizetype lt)
{
    if (lt + 1 >= text.size() || (text[lt + 1] | 0x20) != 's')
        return {};
    for (QByteArrayView name : {QByteArrayView("script"), QByteArrayView("style")}) {
        if (!caseStartsWith(text, lt + 1, name))
            continue;
        const qsizetype after = lt + 1 + name.size();
        if (after >= text.size() || caseBlank(text[after]) || text[after] == '>' || text[after] == '/')
            return name;
    }
    return {};
}

// Re-cases the names of the tag whose "<" is at `lt`, in place in `out` (the case change keeps every
// byte where it is), and gives the position of its ">": the first one outside quoted values (a
// quote opens a value only after "="). -1 when the tag is never closed; `out` is then partly changed.
qsizetype recaseTag(char *out, QByteArrayView text, qsizetype lt, LetterCase elements, LetterCase attributes)
{
    const qsizetype size = text.size();
    qsizetype p = lt + 1;
    if (p < size && text[p] == '/')
        ++p;
    for (; p < size && !caseBlank(text[p]) && text[p] != '/' && text[p] != '>'; ++p)
        out[p] = recased(text[p], elements);
    while (p < size) {
        const char c = text[p];
        if (c == '>')
            return p;
        if (c != '=') {
            out[p++] = recased(c, attributes);
            continue;
        }
        ++p;
        while (p < size && caseBlank(text[p]))
            ++p;
        if (p < size && (text[p] == '"' || text[p] == '\'')) {
            const qsizetype close = text.indexOf(text[p], p + 1);
            if (close < 0)
                return -1;
            p = close + 1;
        } else {
            while (p < size && !caseBlank(text[p]) && text[p] != '>')
                ++p;
        }
    }
    return -1;
}

} // namespace

QByteArray recaseTags(QByteArrayView text, LetterCase elements, LetterCase attributes)
{
    QByteArray result(text.data(), text.size());
    char *out = result.data();
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype lt = text.indexOf('<', p);
        if (lt < 0 || lt + 1 >= text.size())
            break;
        const char next = text[lt + 1];
        if (next == '!' || next == '?' || next == '%') {
            const QByteArrayView rest = text.sliced(lt);
            if (rest.startsWith("<!--")) {
                p = pastCloser(text, lt + 4, "-->");
                continue;
            }
            if (rest.startsWith("<![CDATA[")) {
                p = pastCloser(text, lt + 9, "]]>");
                continue;
            }
            if (next == '?') {
                p = pastCloser(text, lt + 2, "?>");
                continue;
            }
            if (next == '%') {
                p = pastCloser(text, lt + 2, "%>");
                continue;
            }
            if (caseStartsWith(text, lt, "<!DOCTYPE")) {
                p = pastCloser(text, lt, ">");
                continue;
            }
        } else if (!isAsciiLetter(next) && next != '/') {
            // "a < b" is text.
            p = lt + 1;
            continue;
        }
        const qsizetype gt = recaseTag(out, text, lt, elements, attributes);
        if (gt < 0) {
            // Never closed (no ">", or an open quote): the rest stays as it is, and the pass stays linear.
            std::memcpy(out + lt, text.data() + lt, std::size_t(text.size() - lt));
            break;
        }
        p = gt + 1;
        const QByteArrayView raw = rawTextElement(text, lt);
        if (!raw.isEmpty()) {
            // Up to the element's end tag, unchanged.
            qsizetype close = p;
            for (;;) {
                close = text.indexOf("</", close);
                if (close < 0 || caseStartsWith(text, close + 2, raw))
                    break;
                close += 2;
            }
            p = close < 0 ? text.size() : close;
        }
    }
    return result;
}

QByteArray amendPastedHtml(QByteArrayView text, bool elementLower, bool attributeLower)
{
    const QByteArray cased = recaseTags(text, elementLower ? LetterCase::Lower : LetterCase::Upper,
                                        attributeLower ? LetterCase::Lower : LetterCase::Upper);
    return NormalizeLineEndsToCrLf(cased);
}

} // namespace quillon
