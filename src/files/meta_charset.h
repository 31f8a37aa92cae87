#pragma once

// The <meta charset> of an HTML page follows the encoding the page is saved in.
#include <QByteArray>
#include <QString>

#include <optional>

namespace quillon {

// Where the value of the first <meta charset=...> before the body stands, and what it must become.
struct MetaCharsetEdit {
    qsizetype start = 0;      // byte offset of the value, quotes excluded
    qsizetype length = 0;
    QByteArray value;
};

// nullopt when the page has no such element before "<body" or it already names `charset`
// (compared without regard to case). The http-equiv form is left alone.
std::optional<MetaCharsetEdit> followMetaCharset(const QByteArray &text, const QString &charset);

} // namespace quillon
