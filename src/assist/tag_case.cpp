#include "tag_case.h"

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

bool startsWithNoCase(QByteArrayView text, qsizetype at, QByteArrayView word)
{
    return at + word.size() <= text.size() && text.sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Copies text[from, to) unchanged; to < 0 copies the rest.
qsizetype copyThrough(QByteArray &out, QByteArrayView text, qsizetype from, qsizetype closeAt, qsizetype closeSize)
{
    const qsizetype end = closeAt < 0 ? text.size() : closeAt + closeSize;
    out.append(text.sliced(from, end - from));
    return end;
}

// The element whose contents are raw text (script, style) named by a start tag at `lt`.
QByteArrayView rawTextElement(QByteArrayView text, qsizetype lt)
{
    for (QByteArrayView name : {QByteArrayView("script"), QByteArrayView("style")}) {
        if (!startsWithNoCase(text, lt + 1, name))
            continue;
        const qsizetype after = lt + 1 + name.size();
        if (after >= text.size() || caseBlank(text[after]) || text[after] == '>' || text[after] == '/')
            return name;
    }
    return {};
}

// One tag from its "<" at `lt`, known to be closed at the ">" at `gt`, re-cased into out.
void recaseTag(QByteArray &out, QByteArrayView text, qsizetype lt, qsizetype gt, LetterCase elements,
               LetterCase attributes)
{
    out += '<';
    qsizetype p = lt + 1;
    if (p < gt && text[p] == '/')
        out += text[p++];
    while (p < gt && !caseBlank(text[p]) && text[p] != '/')
        out += recased(text[p++], elements);
    while (p < gt) {
        const char c = text[p];
        if (c == '=') {
            out += c;
            ++p;
            while (p < gt && caseBlank(text[p]))
                out += text[p++];
            if (p >= gt)
                break;
            qsizetype valueEnd;
            if (text[p] == '"' || text[p] == '\'') {
                const qsizetype close = text.indexOf(text[p], p + 1);
                valueEnd = close < 0 || close > gt ? gt : close + 1;
            } else {
                valueEnd = p;
                while (valueEnd < gt && !caseBlank(text[valueEnd]))
                    ++valueEnd;
            }
            out.append(text.sliced(p, valueEnd - p));
            p = valueEnd;
            continue;
        }
        out += recased(c, attributes);
        ++p;
    }
    out += '>';
}

// The ">" that closes the tag at `lt`, quoted values passed over; -1 when none.
qsizetype closingBracket(QByteArrayView text, qsizetype lt)
{
    bool afterEquals = false;
    for (qsizetype p = lt + 1; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '>')
            return p;
        if ((c == '"' || c == '\'') && afterEquals) {
            const qsizetype close = text.indexOf(c, p + 1);
            if (close < 0)
                return -1;
            p = close;
            afterEquals = false;
            continue;
        }
        if (c == '=')
            afterEquals = true;
        else if (!caseBlank(c))
            afterEquals = false;
    }
    return -1;
}

} // namespace

QByteArray recaseTags(QByteArrayView text, LetterCase elements, LetterCase attributes)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype lt = text.indexOf('<', p);
        if (lt < 0 || lt + 1 >= text.size()) {
            out.append(text.sliced(p));
            break;
        }
        out.append(text.sliced(p, lt - p));
        const QByteArrayView rest = text.sliced(lt);
        if (rest.startsWith("<!--")) {
            p = copyThrough(out, text, lt, text.indexOf("-->", lt + 4), 3);
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            p = copyThrough(out, text, lt, text.indexOf("]]>", lt + 9), 3);
            continue;
        }
        if (rest.startsWith("<?")) {
            p = copyThrough(out, text, lt, text.indexOf("?>", lt + 2), 2);
            continue;
        }
        if (rest.startsWith("<%")) {
            p = copyThrough(out, text, lt, text.indexOf("%>", lt + 2), 2);
            continue;
        }
        if (startsWithNoCase(text, lt, "<!DOCTYPE")) {
            p = copyThrough(out, text, lt, text.indexOf('>', lt), 1);
            continue;
        }
        const char next = text[lt + 1];
        // "a < b" is text.
        if (!(isAsciiLetter(next) || next == '/' || next == '!')) {
            out += '<';
            p = lt + 1;
            continue;
        }
        const qsizetype gt = closingBracket(text, lt);
        if (gt < 0) {
            // Never closed: no later tag is either, so the rest stays as it is.
            out.append(text.sliced(lt));
            break;
        }
        recaseTag(out, text, lt, gt, elements, attributes);
        p = gt + 1;
        const QByteArrayView raw = rawTextElement(text, lt);
        if (!raw.isEmpty()) {
            // Up to the element's end tag, unchanged.
            qsizetype close = p;
            for (;;) {
                close = text.indexOf("</", close);
                if (close < 0 || startsWithNoCase(text, close + 2, raw))
                    break;
                close += 2;
            }
            const qsizetype to = close < 0 ? text.size() : close;
            out.append(text.sliced(p, to - p));
            p = to;
        }
    }
    return out;
}

QByteArray amendPastedHtml(QByteArrayView text, bool elementLower, bool attributeLower)
{
    const QByteArray cased = recaseTags(text, elementLower ? LetterCase::Lower : LetterCase::Upper,
                                        attributeLower ? LetterCase::Lower : LetterCase::Upper);
    QByteArray out;
    out.reserve(cased.size() + cased.size() / 32);
    for (qsizetype i = 0; i < cased.size(); ++i) {
        const char c = cased[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < cased.size() && cased[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace quillon
