#pragma once

// What kind of document a path holds, and what follows from the kind: the extension code, the
// name shown in status panel 4, the tab image and the colouring parser. Pure logic.
#include "settings/parser_files.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace quillon {

struct Settings;
struct UserLanguage;

// The extension lists that decide a file type: the registered languages first, in order, then the
// extension settings.
struct FileTypeRules {
    QString txtHTMLExt, txtCSSExt, txtTextExt, txtPerlExt, txtPHPExt, txtXMLExt;
    QList<std::pair<QString, QString>> languages; // name, extension list ("*.abc; *.def;")

    static FileTypeRules from(const Settings &settings, const QList<UserLanguage> &languages);
    QStringList languageNames() const;
};

// The file type of a document: "html", "css", "perl", "php", "xml", "text", "other" or a registered
// language's name. A new document (isNew) takes the type written in its name,
// "Nontitle1 >> [ HTML ]"; a file's type comes from its extension, whatever characters its name holds.
QString extype(const QString &name, bool isNew, const FileTypeRules &rules);

// Whether a type name is one of the built-in kinds as written in new-document names.
bool IsRegisteredFileType(const QString &typeName);

int GetExtCode(const QString &fileType);
// The display name of status panel 4; a registered language keeps its own name.
QString ChangeViewExt(const QString &fileType);
// The tab image; registered language i gets 10 + i, a document in preview 5.
int GetIconIndex(const QString &fileType, const FileTypeRules &rules, bool preview = false);
// The parser that colours a type, if the settings switch colouring on for it (XML documents by
// their own switch, colorXml); nullopt means the
// language properties colour it (text, other and the registered languages) or nothing does.
std::optional<ParserKind> colouringParser(const QString &fileType, bool colorClassify, bool colorClassifyCss, bool colorXml);
// Whether the type is coloured by a parser kind at all (extension codes 2 and 4 to 7).
bool hasParserKind(const QString &fileType);

// The extension given to a saved new document whose chosen name has none ("" for other kinds).
QString defaultExtension(const QString &fileType);

// The name of a new document: "Nontitle" + number + " >> [ " + type + " ]".
QString NewDocumentName(int number, const QString &typeName);

// Captions of windows in preview carry leading "*" characters.
QString CutAsterisk(const QString &caption);
bool IsPreview(const QString &caption);

// GetMatchExtension: the extension (without the dot) to append to a save name that has none. A
// saved document keeps its own; a new one takes the first extension listed for its type.
QString GetMatchExtension(const QString &name, bool isNew, const FileTypeRules &rules);

// The first extension of a list such as "*.htm; *.html;" ("htm").
QString FirstListedExtension(const QString &extensionList);

} // namespace quillon
