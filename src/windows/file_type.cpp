#include "windows/file_type.h"

#include "settings/settings.h"
#include "settings/user_languages.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quillon {

namespace {

struct BuiltIn {
    const char *type;
    int extCode;
    const char *display;
    int icon;
};

constexpr BuiltIn BuiltIns[] = {
    {"html", 2, "HTML", 2}, {"css", 4, "CSS", 9},   {"perl", 5, "Perl", 6},  {"xml", 6, "XML", 7},
    {"php", 7, "PHP", 8},   {"text", 1, "Text", 1}, {"other", 0, "Other", 3},
};

const BuiltIn *builtIn(const QString &fileType)
{
    for (const BuiltIn &b : BuiltIns)
        if (fileType == QLatin1String(b.type))
            return &b;
    return nullptr;
}

} // namespace

QStringList FileTypeRules::languageNames() const
{
    QStringList names;
    for (const auto &[name, extensions] : languages)
        names.append(name);
    return names;
}

FileTypeRules FileTypeRules::from(const Settings &settings, const QList<UserLanguage> &languages)
{
    FileTypeRules rules{settings.txtHTMLExt, settings.txtCSSExt, settings.txtTextExt, settings.txtPerlExt,
                        settings.txtPHPExt,  settings.txtXMLExt, {}};
    for (const UserLanguage &language : languages)
        rules.languages.append({language.name, language.extensions});
    return rules;
}

QString extype(const QString &name, bool isNew, const FileTypeRules &rules)
{
    // Names like "page[1]" come from browser caches and hold HTML.
    static const QRegularExpression numbered(QStringLiteral("\\[\\d+\\]$"));
    if (numbered.match(name).hasMatch())
        return QStringLiteral("html");

    if (isNew) {
        const qsizetype open = name.indexOf(QLatin1String("[ "));
        const qsizetype close = name.lastIndexOf(QLatin1String(" ]"));
        if (open < 0 || close < open + 2)
            return QStringLiteral("other");
        const QString typeName = name.mid(open + 2, close - open - 2);
        return IsRegisteredFileType(typeName) ? typeName.toLower() : typeName;
    }

    const QString e = QFileInfo(name).suffix().toLower();
    const QString pattern = QStringLiteral("*.") + e + u';';
    for (const auto &[language, extensions] : rules.languages) {
        QString list = extensions;
        list.remove(u' ');
        if (list.contains(pattern))
            return language;
    }
    const std::pair<const QString *, const char *> settings[] = {
        {&rules.txtHTMLExt, "html"}, {&rules.txtCSSExt, "css"}, {&rules.txtTextExt, "text"},
        {&rules.txtPerlExt, "perl"}, {&rules.txtPHPExt, "php"}, {&rules.txtXMLExt, "xml"},
    };
    for (const auto &[list, type] : settings)
        if (list->contains(pattern))
            return QString::fromLatin1(type);
    return QStringLiteral("other");
}

bool IsRegisteredFileType(const QString &typeName)
{
    if (typeName.isEmpty() || typeName.contains(u'|'))
        return false;
    return QStringLiteral("|HTML|CSS|Perl|Text|XML|PHP|").contains(u'|' + typeName + u'|');
}

int GetExtCode(const QString &fileType)
{
    const BuiltIn *b = builtIn(fileType);
    return b ? b->extCode : 0;
}

QString ChangeViewExt(const QString &fileType)
{
    const BuiltIn *b = builtIn(fileType);
    return b ? QString::fromLatin1(b->display) : fileType;
}

int GetIconIndex(const QString &fileType, const FileTypeRules &rules, bool preview)
{
    if (preview)
        return 5;
    if (const BuiltIn *b = builtIn(fileType))
        return b->icon;
    for (qsizetype i = 0; i < rules.languages.size(); ++i)
        if (rules.languages.at(i).first == fileType)
            return 10 + int(i);
    return 3;
}

std::optional<ParserKind> colouringParser(const QString &fileType, bool colorClassify, bool colorClassifyCss, bool colorXml)
{
    if (fileType == QLatin1String("css"))
        return colorClassifyCss ? std::optional(ParserKind::Css) : std::nullopt;
    if (fileType == QLatin1String("xml"))
        return colorXml ? std::optional(ParserKind::Xml) : std::nullopt;
    if (!colorClassify)
        return std::nullopt;
    if (fileType == QLatin1String("html"))
        return ParserKind::Html;
    if (fileType == QLatin1String("perl"))
        return ParserKind::Perl;
    if (fileType == QLatin1String("php"))
        return ParserKind::Php;
    return std::nullopt;
}

bool hasParserKind(const QString &fileType)
{
    const int code = GetExtCode(fileType);
    return code == 2 || (code >= 4 && code <= 7);
}

QString defaultExtension(const QString &fileType)
{
    static const std::pair<const char *, const char *> extensions[] = {
        {"html", "html"}, {"css", "css"}, {"perl", "pl"}, {"php", "php"}, {"xml", "xml"}, {"text", "txt"},
    };
    for (const auto &[type, extension] : extensions)
        if (fileType == QLatin1String(type))
            return QString::fromLatin1(extension);
    return {};
}

QString NewDocumentName(int number, const QString &typeName)
{
    return QStringLiteral("Nontitle%1 >> [ %2 ]").arg(number).arg(typeName);
}

QString CutAsterisk(const QString &caption)
{
    qsizetype i = 0;
    while (i < caption.size() && caption.at(i) == u'*')
        ++i;
    return caption.mid(i);
}

bool IsPreview(const QString &caption)
{
    return caption.startsWith(u'*');
}

QString FirstListedExtension(const QString &list)
{
    const int star = list.indexOf(QStringLiteral("*."));
    if (star < 0)
        return {};
    QString extension;
    for (int i = star + 2; i < list.size() && list.at(i) != u' ' && list.at(i) != u';'; ++i)
        extension += list.at(i);
    return extension;
}

QString GetMatchExtension(const QString &name, bool isNew, const FileTypeRules &rules)
{
    if (!isNew)
        return QFileInfo(name).suffix();
    const QString type = extype(name, true, rules);
    const std::pair<const char *, const QString *> lists[] = {
        {"html", &rules.txtHTMLExt}, {"css", &rules.txtCSSExt}, {"perl", &rules.txtPerlExt},
        {"php", &rules.txtPHPExt},   {"xml", &rules.txtXMLExt}, {"text", &rules.txtTextExt},
    };
    for (const auto &[kind, list] : lists)
        if (type == QLatin1String(kind))
            return FirstListedExtension(*list);
    for (const auto &[language, list] : rules.languages)
        if (type == language)
            return FirstListedExtension(list);
    return {};
}

} // namespace quillon
