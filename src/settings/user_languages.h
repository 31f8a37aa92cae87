#pragma once

// User languages: named file types defined by "language/<name>.lan" (extensions, command line,
// bracket ranges, reserved-word colours), "<name>.rsv" (reserved words) and an optional "<name>.bmp".
#include "settings/editor_props.h"
#include "settings/ini_file.h"

#include <QStringList>

namespace quillon {

struct UserLanguage {
    QString name;
    QString extensions;            // "Extention"/"Text": "*.abc; *.def;"
    QString command;               // "DOS"/"Text": %F stands for the document's path
    QList<BracketRange> brackets;  // "Bracket"/"Data"; an empty right delimiter is the line-comment entry
    TokenColors reserve{Color{0}, Color{0xFFFFFF}, 1};
    QStringList reserveWords;      // the .rsv file
    friend bool operator==(const UserLanguage &, const UserLanguage &) = default;
};

QString languageFolder(const QString &dataFolder); // dataFolder + "language/"
QString languageFilePath(const QString &dataFolder, const QString &name, const char *extension);

// "Bracket"/"Data": per entry five fields each followed by 0xFE, then 0xFF. Entries with fewer
// fields are skipped; an unreadable colour is read as none.
QList<BracketRange> parseBracketData(QByteArrayView data);
QByteArray encodeBracketData(const QList<BracketRange> &brackets);

// Every "*.lan" of the language folder (created when missing), sorted by name.
QList<UserLanguage> listUserLanguages(const QString &dataFolder);
std::optional<UserLanguage> loadUserLanguage(const QString &dataFolder, const QString &name);
// The user language a file name belongs to, by its extension list; nullopt when none.
std::optional<QString> userLanguageOf(const QList<UserLanguage> &languages, const QString &fileName);

// nullopt when the name may be used; else the message to show.
std::optional<QString> validateLanguageName(const QString &name, const QStringList &existing);
// Empty .lan and .rsv files. The name must have passed validateLanguageName.
IoResult createUserLanguage(const QString &dataFolder, const QString &name);
// The .lan file rewritten from nothing, the .rsv file with the reserved words.
IoResult saveUserLanguage(const QString &dataFolder, const UserLanguage &language);
IoResult removeUserLanguageFile(const QString &dataFolder, const QString &name, const char *extension);

// The editor properties of a document of the given file type ("html", "css", "perl", "php",
// "xml", "text", "other" or a user language's name): TextProp1, plus for HTML the text colour
// Shape21, plus for "other" and user languages the language's definition. Creates no files.
EditorProps SetLangProps(const EditorProps &textProp1, const QString &fileType, const QString &dataFolder,
                         Color shape21);

} // namespace quillon
