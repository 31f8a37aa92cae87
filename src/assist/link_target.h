#pragma once

// Where a Ctrl+click on a link value leads: the value split into a path and a fragment, the file
// the path names, and the anchor the fragment names inside a page. Pure functions over bytes.
#include <QString>
#include <QUrl>

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillon {

struct HrefParts {
    std::string_view path;     // may be empty ("#top")
    std::string_view fragment; // without the "#"
    bool hasFragment = false;
    friend bool operator==(const HrefParts &, const HrefParts &) = default;
};

// One pair of enclosing double or single quotes is removed when the token has at least three
// bytes; the rest is split at the last "#" that has no "/" or "\" after it.
HrefParts splitHref(std::string_view token);

// The local file a link path names, or an empty string when it names none: "?query" is dropped,
// %-escapes are decoded (as UTF-8), a path starting with "/" is taken from siteRoot, any other
// from documentFolder. Addresses with a scheme ("http:", "mailto:") and paths that need a folder
// that is empty name no file.
QString hrefFilePath(std::string_view path, const QString &documentFolder, const QString &siteRoot);

struct TextRange {
    std::size_t start = 0;
    std::size_t length = 0;
    friend bool operator==(const TextRange &, const TextRange &) = default;
};

// The first name="fragment" or id="fragment" (as written, double quotes) that is an attribute of
// a tag: the name starts on a boundary inside the tag, so grid="f" or a text outside tags never
// counts. Comments are skipped.
std::optional<TextRange> findAnchor(std::string_view text, std::string_view fragment);

// The address a double click may open: http and https addresses, and mail addresses (given bare,
// or as "mailto:" + address) made into a "mailto:" address. Everything else (ftp, file, a mail
// address with a query or odd characters) opens nothing.
std::optional<QUrl> openableAddress(std::string_view token, bool mailAddress);

} // namespace quillon
