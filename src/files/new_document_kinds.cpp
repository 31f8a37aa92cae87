#include "files/new_document_kinds.h"

#include "windows/file_type.h"

namespace quillon {

namespace {

struct Fixed {
    NewKind kind;
    const char *caption;
    const char *typeName;
};

const Fixed FixedEntries[] = {
    {NewKind::Text, "ﾃｷｽﾄ", "Text"},
    {NewKind::Html, "HTML（通常）", "HTML"},
    {NewKind::FramePage, "HTML（ﾌﾚｰﾑﾍﾟｰｼﾞ）", ""},
    {NewKind::Css, "CSS", "CSS"},
    {NewKind::Perl, "Perl/CGI", "Perl"},
    {NewKind::Php, "PHP", "PHP"},
    {NewKind::Xml, "XML", "XML"},
    {NewKind::Template, "ﾃﾝﾌﾟﾚｰﾄからの読み込み", ""},
    {NewKind::Separator, "---------------------", ""},
};

const Fixed *fixedOf(NewKind kind)
{
    for (const Fixed &f : FixedEntries)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

} // namespace

NewFileEntry NewEntryOf(NewKind kind)
{
    const Fixed *f = fixedOf(kind);
    if (!f)
        return {kind, {}, {}};
    return {kind, QString::fromUtf8(f->caption), QString::fromLatin1(f->typeName)};
}

QList<NewFileEntry> NewFilesEntries(const QStringList &languages)
{
    QList<NewFileEntry> entries;
    for (const Fixed &f : FixedEntries)
        entries.append(NewEntryOf(f.kind));
    for (const QString &language : languages)
        entries.append({NewKind::Language, language, language});
    return entries;
}

int PreselectedNewFilesEntry(const QList<NewFileEntry> &entries, const QString &cmbNewFileType)
{
    int html = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const NewFileEntry &e = entries.at(i);
        if (e.kind == NewKind::Html)
            html = i;
        // Only the entries that create by type can be named; the frame page and the template
        // entries have no type of their own.
        if (!e.typeName.isEmpty() && e.typeName == cmbNewFileType)
            return i;
    }
    return html;
}

const QList<NewMenuItem> &NewMenuItems()
{
    static const QList<NewMenuItem> items = {
        {"mnuCreateNewText", NewKind::Text}, {"mnuCreateNewHTML", NewKind::Html}, {"mnuCreateNewCSS", NewKind::Css},
        {"mnuCreateNewPerl", NewKind::Perl}, {"mnuCreateNewPHP", NewKind::Php},   {"mnuCreateNewXML", NewKind::Xml},
        {"mnuCreateNewTemplate", NewKind::Template},
    };
    return items;
}

QString NewDocumentTypeOf(const QString &templateFileType)
{
    if (templateFileType == QLatin1String("text"))
        return QStringLiteral("Text");
    if (templateFileType == QLatin1String("html"))
        return QStringLiteral("HTML");
    return templateFileType;
}

int NewKindImage(NewKind kind)
{
    switch (kind) {
    case NewKind::FramePage:
        return GetIconIndex(QStringLiteral("html"), {});
    case NewKind::Template:
        return GetIconIndex(QStringLiteral("other"), {});
    case NewKind::Separator:
    case NewKind::Language: // its image depends on its place among the languages
        return -1;
    default:
        // The six kinds whose type names are their file types in another case.
        return GetIconIndex(NewEntryOf(kind).typeName.toLower(), {});
    }
}

} // namespace quillon
