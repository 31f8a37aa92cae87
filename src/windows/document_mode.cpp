#include "windows/document_mode.h"

namespace quillon {

DocumentMode EditorModeOf(bool preview, const QString &fileType)
{
    if (preview)
        return DocumentMode::Preview;
    if (fileType == QLatin1String("css"))
        return DocumentMode::Css;
    if (fileType == QLatin1String("html"))
        return DocumentMode::Html;
    if (fileType == QLatin1String("xml"))
        return DocumentMode::Xml;
    if (fileType == QLatin1String("perl"))
        return DocumentMode::Perl;
    if (fileType == QLatin1String("php"))
        return DocumentMode::Php;
    return DocumentMode::Text;
}

ModeLook lookOf(DocumentMode mode, const CheckersInstalled &checkers)
{
    ModeLook look;
    switch (mode) {
    case DocumentMode::Text:
        break;
    case DocumentMode::Html:
        look = {2, true, true, true, QStringLiteral("HTML編集"), QStringLiteral("HTML文法検証"), checkers.lint,
                checkers.lint, true, true};
        break;
    case DocumentMode::Preview:
        look.level = 3;
        look.htmlMenus = true;
        look.htmlBar = true;
        break;
    case DocumentMode::Css:
        look = {2, false, false, true, QStringLiteral("CSS編集"), QStringLiteral("CSS構文検証"),
                checkers.cssValidator, false, false, false};
        break;
    case DocumentMode::Perl:
    case DocumentMode::Php: {
        const bool perl = mode == DocumentMode::Perl;
        look = {2, true, false, true, perl ? QStringLiteral("Perl編集") : QStringLiteral("PHP編集"),
                QStringLiteral("構文検証"), perl ? checkers.perl : checkers.php, false, false, false};
        break;
    }
    case DocumentMode::Xml:
        look = {2, true, false, true, QStringLiteral("XML編集"), {}, false, false, true, false};
        break;
    }
    return look;
}

bool activationRecomputesMode(DocumentMode mainMode, DocumentMode windowMode)
{
    auto htmlLike = [](DocumentMode m) {
        return m == DocumentMode::Html || m == DocumentMode::Perl || m == DocumentMode::Xml || m == DocumentMode::Php;
    };
    return !(htmlLike(mainMode) && htmlLike(windowMode));
}

} // namespace quillon
