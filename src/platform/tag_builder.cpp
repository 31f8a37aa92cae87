#include "tag_builder.h"

namespace quillon::TagBuilder {

QByteArray escapedValue(QByteArrayView value, char quote)
{
    QByteArray out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '"')
            out += "&quot;";
        else if (c == '\'' && quote == '\'')
            out += "&#39;";
        else
            out += c;
    }
    return out;
}

QByteArray quotedValue(QByteArrayView value)
{
    return '"' + escapedValue(value, '"') + '"';
}

QByteArray attribute(QByteArrayView name, QByteArrayView value)
{
    return ' ' + name.toByteArray() + '=' + quotedValue(value);
}

bool isElementAt(QByteArrayView text, qsizetype at, QByteArrayView name, bool endTag)
{
    QByteArrayView opener = endTag ? QByteArrayView("</") : QByteArrayView("<");
    if (at < 0 || at + opener.size() + name.size() > text.size() || text.sliced(at, opener.size()) != opener)
        return false;
    qsizetype start = at + opener.size();
    if (text.sliced(start, name.size()).compare(name, Qt::CaseInsensitive) != 0)
        return false;
    qsizetype after = start + name.size();
    if (after == text.size())
        return true;
    char c = text[after];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

qsizetype findElement(QByteArrayView text, QByteArrayView name, qsizetype from, bool endTag)
{
    for (qsizetype at = text.indexOf('<', from); at >= 0; at = text.indexOf('<', at + 1))
        if (isElementAt(text, at, name, endTag))
            return at;
    return -1;
}

} // namespace quillon::TagBuilder
