#include "files/meta_charset.h"

namespace quillon {

namespace {

bool metaBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool startsWithNoCase(const QByteArray &text, qsizetype at, QByteArrayView word)
{
    return at + word.size() <= text.size() && QByteArrayView(text).sliced(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// The charset attribute's value inside the tag starting at `at` ("<meta"), or nullopt.
std::optional<std::pair<qsizetype, qsizetype>> charsetValue(const QByteArray &text, qsizetype at)
{
    qsizetype i = at + 5;
    if (i < text.size() && !metaBlank(text[i]))
        return std::nullopt;   // "<metadata", not a meta element
    while (i < text.size()) {
        while (i < text.size() && (metaBlank(text[i]) || text[i] == '/'))
            ++i;
        if (i >= text.size() || text[i] == '>')
            return std::nullopt;
        const qsizetype nameStart = i;
        while (i < text.size() && !metaBlank(text[i]) && text[i] != '=' && text[i] != '>' && text[i] != '/')
            ++i;
        const QByteArrayView name = QByteArrayView(text).sliced(nameStart, i - nameStart);
        while (i < text.size() && metaBlank(text[i]))
            ++i;
        if (i >= text.size() || text[i] != '=')
            continue;   // an attribute without a value
        ++i;
        while (i < text.size() && metaBlank(text[i]))
            ++i;
        qsizetype valueStart = i, valueEnd = i;
        if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
            const qsizetype close = text.indexOf(text[i], i + 1);
            if (close < 0)
                return std::nullopt;
            valueStart = i + 1;
            valueEnd = close;
            i = close + 1;
        } else {
            while (i < text.size() && !metaBlank(text[i]) && text[i] != '>')
                ++i;
            valueEnd = i;
        }
        if (name.compare("charset", Qt::CaseInsensitive) == 0)
            return std::pair{valueStart, valueEnd - valueStart};
    }
    return std::nullopt;
}

} // namespace

std::optional<MetaCharsetEdit> followMetaCharset(const QByteArray &text, const QString &charset)
{
    const QByteArray wanted = charset.toLatin1();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '<')
            continue;
        if (startsWithNoCase(text, i, "<body"))
            return std::nullopt;
        if (startsWithNoCase(text, i, "<!--")) {
            const qsizetype end = text.indexOf("-->", i + 4);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
            continue;
        }
        if (!startsWithNoCase(text, i, "<meta"))
            continue;
        if (const auto value = charsetValue(text, i)) {
            const QByteArrayView current = QByteArrayView(text).sliced(value->first, value->second);
            if (current.compare(wanted, Qt::CaseInsensitive) == 0)
                return std::nullopt;
            return MetaCharsetEdit{value->first, value->second, wanted};
        }
    }
    return std::nullopt;
}

} // namespace quillon
