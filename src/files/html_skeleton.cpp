#include "files/html_skeleton.h"

#include <QStringList>

namespace quillon {

namespace {
QByteArray livingStandardSkeleton(const SkeletonFlags &f, const QString &charset)
{
    const QStringList lines{f.doctypeLine,
                            QStringLiteral("<html lang=\"ja\">"),
                            QStringLiteral("<head>"),
                            QStringLiteral("\t<meta charset=\"%1\">").arg(charset),
                            QStringLiteral("\t<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                            QStringLiteral("\t<title></title>"),
                            QStringLiteral("</head>"),
                            QStringLiteral("<body>"),
                            QString(),
                            QStringLiteral("</body>"),
                            QStringLiteral("</html>")};
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}
} // namespace

QByteArray HtmlSkeleton(const SkeletonFlags &f, const QString &charset)
{
    if (f.livingStandard)
        return livingStandardSkeleton(f, charset);
    const QString xmlns = QStringLiteral("xmlns=\"http://www.w3.org/1999/xhtml\"");
    QStringList lines;
    if (f.xhtml)
        lines << QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(charset);
    if (!f.doctypeLine.isEmpty())
        lines << f.doctypeLine;
    if (!f.xhtml)
        lines << QStringLiteral("<html lang=\"ja\">");
    else if (f.wmlNamespace)
        lines << QStringLiteral("<html %1 xmlns:wml=\"http://www.wapforum.org/2001/wml\" xml:lang=\"ja\">").arg(xmlns);
    else if (f.xmlLangOnly)
        lines << QStringLiteral("<html %1 xml:lang=\"ja\">").arg(xmlns);
    else
        lines << QStringLiteral("<html %1 xml:lang=\"ja\" lang=\"ja\">").arg(xmlns);
    lines << QStringLiteral("<head>");
    if (!f.xmlLangOnly) {
        const QString meta = QStringLiteral("\t<meta http-equiv=\"Content-Type\" content=\"%1; charset=%2\"%3");
        if (!f.xhtml)
            lines << meta.arg(QStringLiteral("text/html"), charset, QStringLiteral(">"));
        else if (f.wmlNamespace)
            lines << meta.arg(QStringLiteral("application/vnd.wap.wml+xml"), charset, QStringLiteral(" />"));
        else
            lines << meta.arg(QStringLiteral("text/html"), charset, QStringLiteral(" />"));
    }
    lines << QStringLiteral("\t<title></title>") << QStringLiteral("</head>") << QStringLiteral("<body>") << QString()
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

} // namespace quillon
