#pragma once

// The text of a new HTML document when no default text is set: declaration, DOCTYPE, html, head
// with the charset, title and an empty body, lines joined by CR LF.
#include <QByteArray>
#include <QString>

namespace quillon {

struct SkeletonFlags {
    bool xhtml = false;        // XML syntax: XML declaration, xmlns, " />"
    bool wmlNamespace = false; // mobile XHTML: the WML namespace and the WAP content type
    bool xmlLangOnly = false;  // xml:lang without lang, and no meta element
    QString doctypeLine;       // empty when the type has none
    bool livingStandard = false; // <meta charset>, the viewport meta, no XML forms
};

QByteArray HtmlSkeleton(const SkeletonFlags &flags, const QString &charset);

} // namespace quillon
