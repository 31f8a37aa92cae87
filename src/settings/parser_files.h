#pragma once

// The colouring parsers' settings files ("htmlfountain.ini" and its siblings): the token classes
// with colour, background and style, the reserved words and the bracket ranges of each parser,
// and the snapshots that let the settings dialog's Cancel restore them.
//
// A file holds one section ("HTMLFountain" with key prefix "property", else "cssf", "pf", "xf",
// "phpf" with no prefix); prefix + "_c" is the line count and prefix + "_d0", "_d1", ... the payload
// as hex text, 32 bytes a line. The payload is our own versioned text format.
#include "settings/editor_props.h"
#include "settings/ini_file.h"
#include "platform/parse_error.h"

#include <QList>
#include <QStringList>

#include <variant>

namespace quillon {

class SettingValues;

enum class ParserKind { Html, Css, Perl, Xml, Php };
inline constexpr ParserKind AllParsers[] = {ParserKind::Html, ParserKind::Css, ParserKind::Perl, ParserKind::Xml,
                                            ParserKind::Php};

struct TokenClass {
    QString name;
    TokenColors colors;
    friend bool operator==(const TokenClass &, const TokenClass &) = default;
};

struct ParserSettings {
    ParserKind kind = ParserKind::Html;
    QList<TokenClass> classes; // in the parser's fixed order
    QStringList reserveWords;
    QList<BracketRange> brackets;
    bool htmlInHereDocument = false; // Perl and PHP

    const TokenClass *find(const QString &name) const;
    TokenClass *find(const QString &name);
    friend bool operator==(const ParserSettings &, const ParserSettings &) = default;
};

QString parserFileName(ParserKind kind);   // "htmlfountain.ini", ...
QString snapshotFileName(ParserKind kind); // "_cssf.ini", ...; empty for HTML, which has none
QStringList tokenClassNames(ParserKind kind);

ParserSettings defaultParser(ParserKind kind);
// The HTML parser as the settings dialog's HTML colour page defines it, ranges in their fixed
// order. A range whose colour is none gets delimiters that never match, which switches it off.
ParserSettings htmlParserFromSettings(const SettingValues &values);

QByteArray encodeParserPayload(const ParserSettings &parser);
std::variant<ParserSettings, ParseError> decodeParserPayload(ParserKind kind, QByteArrayView payload);

void writeParserIni(const ParserSettings &parser, IniFile &ini); // keys beyond the new count removed
std::variant<ParserSettings, ParseError> readParserIni(ParserKind kind, const IniFile &ini);

// Loads a parser file, writing it from the defaults first when missing. A damaged or old-format
// file gives the defaults (and the file is rewritten with them); *error says why.
ParserSettings loadParser(const QString &dataFolder, ParserKind kind, QString *error = nullptr);
IoResult saveParser(const QString &dataFolder, const ParserSettings &parser);

// The Cancel snapshots of the CSS, Perl, XML and PHP parsers.
IoResult writeSnapshots(const QString &dataFolder, const QList<ParserSettings> &parsers);
// The snapshot of one parser; nullopt when it is missing or damaged (then the parser is left as is).
std::optional<ParserSettings> readSnapshot(const QString &dataFolder, ParserKind kind);
IoResult removeSnapshots(const QString &dataFolder);

} // namespace quillon
