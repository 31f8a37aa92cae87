/*
 * Follows links found in a document. splitHref separates the path from the fragment, and
 * hrefFilePath turns a relative or site-rooted path into a local file path. findAnchor locates the
 * name or id attribute that carries a fragment, and openableAddress accepts web and mail addresses
 * for opening. Each returns empty or nullopt when the input does not fit.
 */
#include "assist/link_target.h"

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>

namespace quillon {

namespace {

bool isLinkBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool isSchemeChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-'
           || c == '.';
}

// "http:", "mailto:" and the like; a single letter before ":" is not taken for a scheme.
bool hasScheme(std::string_view path)
{
    const std::size_t colon = path.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (!isSchemeChar(path[i]))
            return false;
    return true;
}

// Position after the tag or comment that starts at pos ("<").
std::size_t skipComment(std::string_view t, std::size_t pos)
{
    // Searching from pos + 4 steps past "<!--", and an unclosed comment runs to the end of the
    // text.
    const std::size_t end = t.find("-->", pos + 4);
    return end == std::string_view::npos ? t.size() : end + 3;
}

} // namespace

HrefParts splitHref(std::string_view token)
{
    // Matching quotes are stripped only when at least one character lies between them.
    if (token.size() >= 3 && (token.front() == '"' || token.front() == '\'') && token.back() == token.front())
        token = token.substr(1, token.size() - 2);
    const std::size_t hash = token.rfind('#');
    // A "#" with a slash or backslash after it belongs to the path. Example: "a.html#top" gives
    // "a.html" and "top", while "x#y/z" stays whole as the path.
    if (hash == std::string_view::npos || token.find_first_of("/\\", hash) != std::string_view::npos)
        return HrefParts{token, {}, false};
    return HrefParts{token.substr(0, hash), token.substr(hash + 1), true};
}

QString hrefFilePath(std::string_view path, const QString &documentFolder, const QString &siteRoot)
{
    if (const std::size_t query = path.find('?'); query != std::string_view::npos)
        path = path.substr(0, query);
    if (path.empty() || hasScheme(path))
        return {};
    const QString decoded = QString::fromUtf8(QByteArray::fromPercentEncoding(QByteArray(path.data(), qsizetype(path.size()))));
    // Percent-decoding can produce an embedded NUL, which is rejected.
    if (decoded.isEmpty() || decoded.contains(QChar(0)))
        return {};
    const bool rooted = decoded.startsWith(u'/');
    // A leading "/" resolves against siteRoot, anything else against the document's folder.
    // Example: "/img/a.png" with the root "/site" gives "/site/img/a.png".
    const QString &base = rooted ? siteRoot : documentFolder;
    if (base.isEmpty())
        return {};
    return QDir::cleanPath(base + u'/' + (rooted ? decoded.mid(1) : decoded));
}

std::optional<TextRange> findAnchor(std::string_view text, std::string_view fragment)
{
    const std::size_t n = text.size();
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        if (text.substr(pos, 4) == "<!--") {
            pos = skipComment(text, pos);
            continue;
        }
        std::size_t p = pos + 1;
        // Only "<" followed by a letter starts a tag; "</", "<!" and the like are stepped over by
        // one byte.
        if (p >= n || !((text[p] >= 'a' && text[p] <= 'z') || (text[p] >= 'A' && text[p] <= 'Z'))) {
            pos = p;
            continue;
        }
        while (p < n && !isLinkBlank(text[p]) && text[p] != '>' && text[p] != '<')
            ++p;
        // Attributes up to the end of the tag; quoted values are taken whole.
        while (p < n && text[p] != '>' && text[p] != '<') {
            if (isLinkBlank(text[p]) || text[p] == '/') {
                ++p;
                continue;
            }
            if (text[p] == '"' || text[p] == '\'') {
                const std::size_t close = text.find(text[p], p + 1);
                p = close == std::string_view::npos ? n : close + 1;
                continue;
            }
            const std::size_t nameStart = p;
            while (p < n && !isLinkBlank(text[p]) && text[p] != '>' && text[p] != '<' && text[p] != '='
                   && text[p] != '"' && text[p] != '\'')
                ++p;
            const std::string_view name = text.substr(nameStart, p - nameStart);
            // Matches only a double-quoted name or id whose whole value equals fragment, and the
            // range runs from the attribute name to the closing quote. Example: id="top" for "top"
            // spans 8 bytes.
            if ((name == "name" || name == "id") && p < n && text[p] == '=' && p + 1 < n && text[p + 1] == '"') {
                const std::size_t valueStart = p + 2;
                if (text.substr(valueStart, fragment.size()) == fragment && valueStart + fragment.size() < n
                    && text[valueStart + fragment.size()] == '"')
                    return TextRange{nameStart, valueStart + fragment.size() + 1 - nameStart};
            }
            if (p < n && text[p] == '=') {
                ++p;
                // p is left on the quote so the next pass skips the quoted value whole.
                if (p < n && (text[p] == '"' || text[p] == '\''))
                    continue; // the quoted value is skipped above
                while (p < n && !isLinkBlank(text[p]) && text[p] != '>' && text[p] != '<')
                    ++p;
            }
        }
        // The search resumes at the ">" or "<" that ended the tag.
        pos = p;
    }
    return std::nullopt;
}

std::optional<QUrl> openableAddress(std::string_view token, bool mailAddress)
{
    const QString text = QString::fromUtf8(token.data(), qsizetype(token.size()));
    static const QRegularExpression mail(QStringLiteral(
        "^[A-Za-z0-9._%+-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    QString address = text;
    if (!mailAddress) {
        // A mailto: prefix sends the rest to the mail-address check.
        if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
            address = text.mid(7);
            mailAddress = true;
        } else {
            const QUrl url(text, QUrl::StrictMode);
            const QString scheme = url.scheme().toLower();
            // Any other text opens only as a valid http or https address with a host.
            if (url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty())
                return url;
            return std::nullopt;
        }
    }
    if (!mail.match(address).hasMatch())
        return std::nullopt;
    // Reached only after the address matched the mail pattern.
    return QUrl(QStringLiteral("mailto:") + address, QUrl::StrictMode);
}

} // namespace quillon
