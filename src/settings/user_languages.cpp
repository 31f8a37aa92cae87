/*
 * Reads, writes, lists and validates user-defined languages, each kept as a pair of files in the
 * language folder. The .lan file is an ini holding the extensions, command, bracket data and
 * reserved-word colours; the .rsv file lists one word per line. Bracket data is a flat byte string
 * that parseBracketData and encodeBracketData convert to and from BracketRange lists. SetLangProps
 * merges a language's definition into a copy of the base editor properties and splits the
 * line-comment entry off the brackets.
 */
#include "settings/user_languages.h"

#include "settings/data_file.h"

#include <QDir>
#include <QFileInfo>

namespace quillon {

namespace {

const QString ForbiddenChars = QStringLiteral("\\/:,;*?\"<>|");

// Missing keys give black on white with style 1. An unreadable colour gives 0 or 0xFFFFFF, and a
// non-integer style gives 0 through QByteArray::toInt.
TokenColors reserveColors(const IniFile &lan)
{
    return {colorFromString(lan.value("Reserve", "Color", "clBlack"), Color{0}),
            colorFromString(lan.value("Reserve", "BkColor", "clWhite"), Color{0xFFFFFF}),
            fontStyleFromInt(lan.value("Reserve", "Style", "1").toInt())};
}

// A missing or unreadable file gives an empty list; empty lines are skipped.
QStringList readWords(const QString &path)
{
    QStringList words;
    if (std::optional<QList<QByteArray>> lines = readDataLines(path)) {
        for (const QByteArray &l : *lines) {
            if (!l.isEmpty())
                words.append(fieldText(l));
        }
    }
    return words;
}

} // namespace

QString languageFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("language/");
}

QString languageFilePath(const QString &dataFolder, const QString &name, const char *extension)
{
    return languageFolder(dataFolder) + name + QLatin1Char('.') + QLatin1String(extension);
}

QList<BracketRange> parseBracketData(QByteArrayView data)
{
    QList<BracketRange> out;
    // Each entry is left, right, colour, background and style. Fields past the fifth are ignored.
    for (const QByteArray &entry : splitFields(data, FieldSep)) {
        const QList<QByteArray> f = splitFields(entry, SubFieldSep);
        if (f.size() < 5)
            continue;
        out.append({fieldText(f[0]), fieldText(f[1]),
                    {colorFromString(f[2], Color::none()), colorFromString(f[3], Color::none()),
                     fontStyleFromInt(f[4].toInt())}});
    }
    return out;
}

QByteArray encodeBracketData(const QList<BracketRange> &brackets)
{
    QByteArray out;
    // Every field is followed by SubFieldSep and every entry by FieldSep, the layout
    // parseBracketData reads. An empty list gives an empty array.
    for (const BracketRange &b : brackets) {
        for (const QByteArray &field : {b.left.toUtf8(), b.right.toUtf8(), colorToString(b.colors.color),
                                        colorToString(b.colors.bkColor), QByteArray::number(b.colors.style)}) {
            out += field;
            out += SubFieldSep;
        }
        out += FieldSep;
    }
    return out;
}

std::optional<UserLanguage> loadUserLanguage(const QString &dataFolder, const QString &name)
{
    // A missing or unreadable .lan gives nullopt; a missing .rsv just gives no words. "Extention"
    // is the key as stored in the files.
    std::optional<IniFile> lan = readIniFile(languageFilePath(dataFolder, name, "lan"));
    if (!lan)
        return std::nullopt;
    UserLanguage l;
    l.name = name;
    l.extensions = fieldText(lan->value("Extention", "Text", "*.*"));
    l.command = fieldText(lan->value("DOS", "Text", ""));
    l.brackets = parseBracketData(lan->value("Bracket", "Data", ""));
    l.reserve = reserveColors(*lan);
    l.reserveWords = readWords(languageFilePath(dataFolder, name, "rsv"));
    return l;
}

QList<UserLanguage> listUserLanguages(const QString &dataFolder)
{
    QDir dir(languageFolder(dataFolder));
    QDir().mkpath(dir.path());
    QList<UserLanguage> out;
    // completeBaseName keeps inner dots, so "a.b.lan" is named "a.b". Files that fail to load are
    // skipped.
    for (const QFileInfo &fi : dir.entryInfoList({QStringLiteral("*.lan")}, QDir::Files, QDir::Name)) {
        if (std::optional<UserLanguage> l = loadUserLanguage(dataFolder, fi.completeBaseName()))
            out.append(*l);
    }
    return out;
}

std::optional<QString> userLanguageOf(const QList<UserLanguage> &languages, const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix();
    if (ext.isEmpty())
        return std::nullopt;
    // Only the last suffix counts, so "x.tar.gz" looks for "*.gz;". The match is a
    // case-insensitive substring, so "page.ABC" matches "*.abc; *.def;". The first language in
    // list order wins, and an extension without its trailing ";" never matches.
    const QString pattern = QStringLiteral("*.") + ext + QLatin1Char(';');
    for (const UserLanguage &l : languages) {
        if (l.extensions.contains(pattern, Qt::CaseInsensitive))
            return l.name;
    }
    return std::nullopt;
}

std::optional<QString> validateLanguageName(const QString &name, const QStringList &existing)
{
    // The checks run in order: blank, then duplicate ignoring case, then forbidden characters.
    // Only the first failure is reported.
    if (name.trimmed().isEmpty())
        return QStringLiteral("空白文字を言語定義名にはできません。");
    for (const QString &e : existing) {
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("その定義名はすでに存在します。また、大文字、小文字は区別されません。");
    }
    for (const QChar c : name) {
        // Control characters too: the name becomes a file name.
        if (ForbiddenChars.contains(c) || c.unicode() < 0x20) {
            // The message lists the forbidden characters separated by spaces; control characters
            // are rejected but not listed.
            QStringList shown;
            for (const QChar f : ForbiddenChars)
                shown << QString(f);
            return QStringLiteral("言語定義名に以下の文字列は使えません。\n") + shown.join(QLatin1Char(' '));
        }
    }
    return std::nullopt;
}

IoResult createUserLanguage(const QString &dataFolder, const QString &name)
{
    // The .rsv is attempted only after the .lan succeeds, and if the .rsv fails the .lan file
    // stays.
    if (IoResult r = writeDataFile(languageFilePath(dataFolder, name, "lan"), {}); !r)
        return r;
    return writeDataFile(languageFilePath(dataFolder, name, "rsv"), {});
}

IoResult saveUserLanguage(const QString &dataFolder, const UserLanguage &l)
{
    // A fresh IniFile, so any .lan key not set below is dropped on save.
    IniFile lan;
    lan.setValue("Extention", "Text", l.extensions.toUtf8());
    lan.setValue("DOS", "Text", l.command.toUtf8());
    lan.setValue("Bracket", "Data", encodeBracketData(l.brackets));
    lan.setValue("Reserve", "Color", colorToString(l.reserve.color));
    lan.setValue("Reserve", "BkColor", colorToString(l.reserve.bkColor));
    lan.setValue("Reserve", "Style", QByteArray::number(l.reserve.style));
    if (IoResult r = writeIniFile(languageFilePath(dataFolder, l.name, "lan"), lan); !r)
        return r;
    QList<QByteArray> words;
    for (const QString &w : l.reserveWords)
        words.append(w.toUtf8());
    return writeDataLines(languageFilePath(dataFolder, l.name, "rsv"), words);
}

IoResult removeUserLanguageFile(const QString &dataFolder, const QString &name, const char *extension)
{
    return removeDataFile(languageFilePath(dataFolder, name, extension));
}

EditorProps SetLangProps(const EditorProps &textProp1, const QString &fileType, const QString &dataFolder,
                         Color shape21)
{
    EditorProps p = textProp1;
    // Built-in names compare ignoring case, but the file paths below use fileType as given.
    const QString type = fileType.toLower();
    if (type == QLatin1String("html")) {
        p.font.color = shape21;
        return p;
    }
    static const QStringList BuiltIn = {QStringLiteral("css"), QStringLiteral("perl"), QStringLiteral("php"),
                                        QStringLiteral("xml"), QStringLiteral("text")};
    if (BuiltIn.contains(type))
        return p;
    // "other" and the user languages. Nothing is created for a missing definition.
    p.reserveWordList = readWords(languageFilePath(dataFolder, fileType, "rsv"));
    const IniFile lan = readIniFile(languageFilePath(dataFolder, fileType, "lan")).value_or(IniFile());
    p.reserve = reserveColors(lan);
    p.brackets.clear();
    p.commentPrefix.clear();
    // An entry with an empty right delimiter becomes the line comment. If there are several, the
    // last one wins.
    for (const BracketRange &b : parseBracketData(lan.value("Bracket", "Data", ""))) {
        if (b.right.isEmpty()) {
            p.commentPrefix = b.left;
            p.comment = b.colors;
        } else {
            p.brackets.append(b);
        }
    }
    return p;
}

} // namespace quillon
