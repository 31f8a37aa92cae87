/*
 * Converts each colouring parser's settings between ParserSettings, a versioned text payload and
 * an INI file. encodeParserPayload and decodeParserPayload handle the text. writeParserIni spreads
 * the payload's hex form over numbered keys, and readParserIni joins those keys and decodes them.
 * loadParser and saveParser apply this to the parser file and fall back to defaultParser.
 * defaultParser builds the CSS, Perl, XML and PHP classes from the tables here and the HTML parser
 * from the default setting values.
 */
#include "settings/parser_files.h"

#include "settings/data_file.h"
#include "settings/settings_store.h"

#include <QFileInfo>

namespace quillon {

namespace {

// The payload's first line must be exactly this text; any other start, including a longer version
// string, is rejected.
constexpr QByteArrayView Magic = "QuillonParser 1";
// Each _dN key therefore holds at most 32 payload bytes, that is 64 hex digits.
constexpr qsizetype BytesPerLine = 32;

struct ClassDefault {
    const char *name;
    quint32 color;
    int style;
};

// Table order becomes the order of ParserSettings::classes, which decoding keeps because it only
// recolours classes already present.
constexpr ClassDefault CssDefaults[] = {
    {"Selector", 0x800000, 0}, {"Brace", 0x000000, 0}, {"Comment", 0x008000, 0}, {"AtRule", 0x800080, 0},
    {"Value", 0xFF0000, 0}, {"Colon", 0x000000, 0}, {"Property", 0x000080, 0}, {"Semicolon", 0x000000, 0},
    {"Important", 0x0000FF, 1}, {"Reserve", 0x800080, 1}, {"PseudoSelector", 0x808000, 0}, {"Id", 0x008080, 0},
    {"Class", 0x008080, 0}, {"AttributeSelector", 0x808000, 0},
};
constexpr ClassDefault XmlDefaults[] = {
    {"Tag", 0x800000, 0}, {"Comment", 0x008000, 0}, {"Attribute", 0x000080, 0}, {"AttributeValue", 0xFF0000, 0},
    {"Element", 0x800000, 1}, {"Ampersand", 0x0000FF, 0}, {"CData", 0x808080, 0}, {"Declaration", 0x808080, 0},
    {"Reserve", 0x800080, 1}, {"Doctype", 0x808080, 0},
};
// Perl and PHP share these; each adds its own below.
constexpr ClassDefault ScriptDefaults[] = {
    {"Var", 0x000080, 0}, {"Int", 0xFF0000, 0}, {"Comment", 0x008000, 0}, {"Ank", 0x000000, 0},
    {"DBCS", 0x000000, 0}, {"DoubleQuotation", 0x808000, 0}, {"SingleQuotation", 0x808000, 0},
    {"BackQuotation", 0x800080, 0}, {"Symbol", 0x000000, 0}, {"Reserve", 0x800000, 1},
    {"Ampersand", 0x0000FF, 0}, {"TagElement", 0x800000, 0}, {"TagAttribute", 0x000080, 0},
    {"TagAttributeValue", 0xFF0000, 0}, {"TagColor", 0x800000, 0}, {"Here", 0x008080, 0},
};
constexpr ClassDefault PerlExtra[] = {{"LiteralQuotation", 0x808000, 0}, {"Pattern", 0x800080, 0}};
constexpr ClassDefault PhpExtra[] = {{"PHPColor", 0x000000, 0}};

// The HTML colour page: token classes, then the ranges in their fixed order with their delimiters.
constexpr const char *HtmlClasses[] = {"Text", "Tag", "Element", "Attribute", "AttributeValue", "Ampersand", "Reserve"};
struct HtmlRange {
    const char *name;
    const char *left;
    const char *right;
};
// Each name also forms the setting keys for the range's colours; for example, Comment reads
// HTMLComment_c, HTMLComment_bc and lblHTMLComment.
constexpr HtmlRange HtmlRanges[] = {
    {"Comment", "<!--", "-->"},        {"Img", "<IMG", ">"},   {"Script", "<SCRIPT", "</SCRIPT>"},
    {"Doctype", "<!DOCTYPE", ">"},     {"XmlDecl", "<?", "?>"}, {"Asp", "<%", "%>"},
    {"Style", "<STYLE", "</STYLE>"},
};

void appendClasses(QList<TokenClass> &out, std::span<const ClassDefault> defs)
{
    for (const ClassDefault &d : defs)
        out.append({QString::fromLatin1(d.name), {Color{d.color}, Color::none(), d.style}});
}

const char *sectionOf(ParserKind kind)
{
    switch (kind) {
    case ParserKind::Html:
        return "HTMLFountain";
    case ParserKind::Css:
        return "cssf";
    case ParserKind::Perl:
        return "pf";
    case ParserKind::Xml:
        return "xf";
    case ParserKind::Php:
        return "phpf";
    }
    return "";
}

QByteArray keyPrefix(ParserKind kind)
{
    // So the HTML count key is "property_c" and the other parsers' count key is just "_c".
    return kind == ParserKind::Html ? "property" : "";
}

QByteArray joinFields(std::initializer_list<QByteArray> fields)
{
    return QList<QByteArray>(fields).join(SubFieldSep);
}

QByteArray colorsFields(const TokenColors &c)
{
    // Three subfields in this order: colour, background, style, which parseColors reads back.
    return joinFields({colorToString(c.color), colorToString(c.bkColor), QByteArray::number(c.style)});
}

std::optional<TokenColors> parseColors(const QList<QByteArray> &f, qsizetype at)
{
    // Needs three fields starting at index at. A Class line (at 1) needs four fields and a Bracket
    // line (at 2) five, which also makes f[0] and f[1] valid for the caller.
    if (f.size() < at + 3)
        return std::nullopt;
    const auto color = colorFromString(f[at]);
    const auto bk = colorFromString(f[at + 1]);
    const auto style = parseInteger(f[at + 2]);
    if (!color || !bk || !style)
        return std::nullopt;
    return TokenColors{*color, *bk, fontStyleFromInt(int(*style))};
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

const TokenClass *ParserSettings::find(const QString &name) const
{
    for (const TokenClass &c : classes) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

TokenClass *ParserSettings::find(const QString &name)
{
    // Non-const iteration detaches the shared list, so a write through the pointer changes this copy only.
    for (TokenClass &c : classes) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QString parserFileName(ParserKind kind)
{
    switch (kind) {
    case ParserKind::Html:
        return QStringLiteral("htmlfountain.ini");
    case ParserKind::Css:
        return QStringLiteral("cssfountain.ini");
    case ParserKind::Perl:
        return QStringLiteral("perlfountain.ini");
    case ParserKind::Xml:
        return QStringLiteral("xmlfountain.ini");
    case ParserKind::Php:
        return QStringLiteral("phpfountain.ini");
    }
    return {};
}

QString snapshotFileName(ParserKind kind)
{
    if (kind == ParserKind::Html)
        return {};
    // For example, Perl gives "_pf.ini"; HTML has no snapshot, hence the empty name.
    return QLatin1Char('_') + QLatin1String(sectionOf(kind)) + QStringLiteral(".ini");
}

QStringList tokenClassNames(ParserKind kind)
{
    QStringList names;
    // Taken from the defaults, so the names come in the fixed class order; for HTML this builds
    // the whole parser from the default settings.
    for (const TokenClass &c : defaultParser(kind).classes)
        names.append(c.name);
    return names;
}

ParserSettings htmlParserFromSettings(const SettingValues &v)
{
    ParserSettings p;
    p.kind = ParserKind::Html;
    for (const char *name : HtmlClasses) {
        const QByteArray n(name);
        TokenColors c;
        // Text is the exception: its colour comes from Shape21 and it has no background. Every
        // other class reads HTMLname_c, HTMLname_bc and lblHTMLname.
        if (n == "Text") {
            c = {v.color("Shape21"), Color::none(), v.fontStyle("lblHTMLText")};
        } else {
            c = {v.color("HTML" + n + "_c"), v.color("HTML" + n + "_bc"), v.fontStyle("lblHTML" + n)};
        }
        p.classes.append({QString::fromLatin1(name), c});
    }
    for (const HtmlRange &r : HtmlRanges) {
        const QByteArray n(r.name);
        BracketRange b{QString::fromLatin1(r.left), QString::fromLatin1(r.right),
                       {v.color("HTML" + n + "_c"), v.color("HTML" + n + "_bc"), v.fontStyle("lblHTML" + n)}};
        // Only the Img range is switched off this way, and only when its foreground colour is
        // none.
        if (n == "Img" && b.colors.color.isNone()) {
            // Noncharacters never occur in a document, so the range never opens.
            b.left = QString(QChar(0xFFFE));
            b.right = QString(QChar(0xFFFF));
        }
        p.brackets.append(b);
    }
    // Words are one per CR LF line and empty lines are dropped, so "a\r\n\r\nb" gives a and b.
    p.reserveWords = v.text("memHTMLReserve").split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return p;
}

ParserSettings defaultParser(ParserKind kind)
{
    if (kind == ParserKind::Html)
        return htmlParserFromSettings(SettingValues::defaults());
    ParserSettings p;
    p.kind = kind;
    switch (kind) {
    case ParserKind::Css:
        appendClasses(p.classes, CssDefaults);
        break;
    case ParserKind::Xml:
        appendClasses(p.classes, XmlDefaults);
        break;
    case ParserKind::Perl:
        appendClasses(p.classes, ScriptDefaults);
        appendClasses(p.classes, PerlExtra);
        // Perl and PHP get the shared script classes first, then their own, and colour HTML inside
        // here-documents by default.
        p.htmlInHereDocument = true;
        break;
    case ParserKind::Php:
        appendClasses(p.classes, ScriptDefaults);
        appendClasses(p.classes, PhpExtra);
        p.htmlInHereDocument = true;
        break;
    case ParserKind::Html:
        break;
    }
    return p;
}

QByteArray encodeParserPayload(const ParserSettings &p)
{
    // One record per line: the magic, then Class=, Reserve= and Bracket= lines in list order, and
    // a closing HereDocHtml= with 1 or 0. Class and Bracket fields are joined with SubFieldSep.
    QByteArray out = Magic.toByteArray() + '\n';
    for (const TokenClass &c : p.classes)
        out += "Class=" + joinFields({c.name.toUtf8(), colorsFields(c.colors)}) + '\n';
    for (const QString &w : p.reserveWords)
        out += "Reserve=" + w.toUtf8() + '\n';
    for (const BracketRange &b : p.brackets)
        out += "Bracket=" + joinFields({b.left.toUtf8(), b.right.toUtf8(), colorsFields(b.colors)}) + '\n';
    out += "HereDocHtml=" + QByteArray(p.htmlInHereDocument ? "1" : "0") + '\n';
    return out;
}

std::variant<ParserSettings, ParseError> decodeParserPayload(ParserKind kind, QByteArrayView payload)
{
    // When anything follows the magic, the next byte must be a newline, so "QuillonParser 12" is
    // refused. The bare magic alone is an empty but valid payload.
    if (!payload.startsWith(Magic) || (payload.size() > Magic.size() && payload[Magic.size()] != '\n'))
        return ParseError{QStringLiteral("unknown or old parser format"), 0};
    // Classes start from the defaults, so a class the payload omits keeps its default colours.
    // Reserved words and brackets are cleared because the payload alone defines them.
    ParserSettings p = defaultParser(kind);
    p.reserveWords.clear();
    p.brackets.clear();
    qsizetype pos = Magic.size() + 1;
    while (pos < payload.size()) {
        qsizetype end = payload.indexOf('\n', pos);
        if (end < 0)
            end = payload.size();
        const QByteArrayView line = payload.sliced(pos, end - pos);
        const qsizetype eq = line.indexOf('=');
        const QByteArrayView name = eq < 0 ? line : line.first(eq);
        const QByteArrayView value = eq < 0 ? QByteArrayView() : line.sliced(eq + 1);
        const QList<QByteArray> f = splitFields(value, SubFieldSep);
        if (name == "Class") {
            const std::optional<TokenColors> c = parseColors(f, 1);
            if (f.isEmpty() || !c)
                return ParseError{QStringLiteral("bad token class"), pos};
            // A class name the parser does not know is skipped, so a payload can neither add
            // classes nor reorder them.
            if (TokenClass *t = p.find(fieldText(f[0])))
                t->colors = *c;
        } else if (name == "Reserve") {
            if (!value.isEmpty())
                p.reserveWords.append(fieldText(value));
        } else if (name == "Bracket") {
            const std::optional<TokenColors> c = parseColors(f, 2);
            if (!c)
                return ParseError{QStringLiteral("bad bracket range"), pos};
            p.brackets.append({fieldText(f[0]), fieldText(f[1]), *c});
        } else if (name == "HereDocHtml") {
            p.htmlInHereDocument = value == "1";
        } else if (!line.isEmpty() && eq < 0) {
            return ParseError{QStringLiteral("line without a key"), pos};
        } // other keys: written by a newer version, ignored
        pos = end + 1;
    }
    return p;
}

void writeParserIni(const ParserSettings &p, IniFile &ini)
{
    const QByteArray section = sectionOf(p.kind);
    const QByteArray prefix = keyPrefix(p.kind);
    // Example: a 100-byte payload gives 200 hex digits, so count is (200 + 63) / 64 = 4; _d0 to
    // _d2 hold 64 digits each and _d3 holds the last 8.
    const QByteArray hex = encodeParserPayload(p).toHex().toUpper();
    const qsizetype perLine = BytesPerLine * 2;
    const qsizetype count = (hex.size() + perLine - 1) / perLine;
    // setValue replaces existing keys in place, so a rewritten file keeps its key order and only
    // the values change.
    ini.setValue(section, prefix + "_c", QByteArray::number(count));
    for (qsizetype i = 0; i < count; ++i)
        ini.setValue(section, prefix + "_d" + QByteArray::number(i), hex.mid(i * perLine, perLine));
    // keys() returns its own list, so removing keys inside the loop does not disturb it. Names are
    // lowered because INI names compare without case, so "_D7" is matched as "_d7".
    for (const QByteArray &key : ini.keys(section)) {
        // Keys beyond the new count are stale lines of a longer payload.
        const QByteArray lower = key.toLower();
        if (!lower.startsWith(prefix + "_d"))
            continue;
        // A key such as "_data" whose tail is not a number is kept, and so is the count key, which
        // does not start with _d.
        const std::optional<qint64> n = parseInteger(lower.mid(prefix.size() + 2));
        if (n && *n >= count)
            ini.removeKey(section, key);
    }
}

std::variant<ParserSettings, ParseError> readParserIni(ParserKind kind, const IniFile &ini)
{
    const QByteArray section = sectionOf(kind);
    const QByteArray prefix = keyPrefix(kind);
    const std::optional<qint64> count = parseInteger(ini.value(section, prefix + "_c").value_or(QByteArray()));
    // The count must lie between 1 and 1,000,000 lines; a missing or empty count key also fails
    // here.
    if (!count || *count < 1 || *count > 1'000'000)
        return ParseError{QStringLiteral("no line count"), 0};
    QByteArray bytes;
    for (qint64 i = 0; i < *count; ++i) {
        const std::optional<QByteArray> line = ini.value(section, prefix + "_d" + QByteArray::number(i));
        // Error positions here are offsets into the bytes decoded so far, not into the INI text.
        if (!line)
            return ParseError{QStringLiteral("line %1 missing").arg(i), bytes.size()};
        if (line->size() % 2)
            return ParseError{QStringLiteral("odd number of hex digits"), bytes.size()};
        for (qsizetype j = 0; j < line->size(); j += 2) {
            const int hi = hexValue(line->at(j)), lo = hexValue(line->at(j + 1));
            if (hi < 0 || lo < 0)
                return ParseError{QStringLiteral("not a hex digit"), bytes.size()};
            // Two digits make one byte, high nibble first: "4A" gives 0x4A.
            bytes += char(hi << 4 | lo);
        }
    }
    return decodeParserPayload(kind, bytes);
}

ParserSettings loadParser(const QString &dataFolder, ParserKind kind, QString *error)
{
    const QString path = dataFolder + parserFileName(kind);
    QString why;
    std::optional<IniFile> ini = readIniFile(path, &why);
    // A missing file reads as an empty IniFile, so it falls through to the defaults just like a
    // damaged one.
    if (ini && !ini->isEmpty()) {
        auto parsed = readParserIni(kind, *ini);
        if (auto *p = std::get_if<ParserSettings>(&parsed))
            return *p;
        why = std::get<ParseError>(parsed).message;
    }
    const ParserSettings defaults = defaultParser(kind);
    if (ini) { // missing or damaged: replaced by the defaults; an unreadable file is left alone
        // A failed save replaces the parse reason with the write error, so *error reports the
        // later failure.
        if (IoResult r = saveParser(dataFolder, defaults); !r)
            why = r.error;
    }
    if (error)
        *error = why;
    return defaults;
}

IoResult saveParser(const QString &dataFolder, const ParserSettings &parser)
{
    // Read-modify-write: the file's other sections and keys stay as they were.
    return updateIniFile(dataFolder + parserFileName(parser.kind),
                         [&](IniFile &ini) { writeParserIni(parser, ini); });
}

IoResult writeSnapshots(const QString &dataFolder, const QList<ParserSettings> &parsers)
{
    for (const ParserSettings &p : parsers) {
        if (p.kind == ParserKind::Html)
            continue;
        // Each snapshot starts from an empty IniFile, so the whole file is replaced rather than
        // merged.
        IniFile ini;
        writeParserIni(p, ini);
        // The first failure stops the loop; snapshots already written stay on disk.
        if (IoResult r = writeIniFile(dataFolder + snapshotFileName(p.kind), ini); !r)
            return r;
    }
    return {};
}

std::optional<ParserSettings> readSnapshot(const QString &dataFolder, ParserKind kind)
{
    // Checked first so that a missing snapshot gives nullopt without a read. A read or parse
    // failure also gives nullopt, and its reason is dropped.
    if (kind == ParserKind::Html || !QFileInfo::exists(dataFolder + snapshotFileName(kind)))
        return std::nullopt;
    std::optional<IniFile> ini = readIniFile(dataFolder + snapshotFileName(kind));
    if (!ini)
        return std::nullopt;
    auto parsed = readParserIni(kind, *ini);
    if (auto *p = std::get_if<ParserSettings>(&parsed))
        return *p;
    return std::nullopt;
}

IoResult removeSnapshots(const QString &dataFolder)
{
    for (ParserKind kind : AllParsers) {
        if (kind == ParserKind::Html)
            continue;
        // Stops at the first failure, leaving the later snapshots in place.
        if (IoResult r = removeDataFile(dataFolder + snapshotFileName(kind)); !r)
            return r;
    }
    return {};
}

} // namespace quillon
