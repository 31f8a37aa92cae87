/*
 * Keeps the grammar-assistance settings as a table of rows, each a control name with its kind, its
 * default and, for numeric controls, a range, and converts between that table and an IniFile.
 * fromIni reads each row's value under the key its kind selects and passes it through set, which
 * normalises it into a map keyed by lower-cased name. toIni writes each row back in schema order,
 * and the typed getters read the map. LoadDTDData and SaveDTDData pair the ini with the indent
 * list, which joinIndentList turns into one delimited string for lookups, and checkIndentName vets
 * names before they join that list.
 */
#include "dtd_settings.h"

#include "settings/data_file.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {

// An unlisted kind value falls through the switch to the final return, so it is read and written
// under the Edit key.
QByteArrayView dtdKeyOf(DtdControlKind kind)
{
    switch (kind) {
    case DtdControlKind::CheckBox:
        return "Checked";
    case DtdControlKind::Edit:
        return "Text";
    case DtdControlKind::UpDown:
    case DtdControlKind::TrackBar:
        return "Position";
    }
    return "Text";
}

// The array is static, so the returned span stays valid for the whole run, and its order is the
// section order that toIni writes.
std::span<const DtdSettingDef> dtdSettingsSchema()
{
    using K = DtdControlKind;
    // Numeric rows carry their range as the last two fields, so updFontSize is kept within 6 to 12
    // and trbCSSDelay within 1 to 5000.
    static const DtdSettingDef rows[] = {
        {"chkAutoELM", K::CheckBox, "1"},
        {"chkAutoAttr", K::CheckBox, "1"},
        {"chkAutoAttrV", K::CheckBox, "1"},
        {"chkAutoInDoc", K::CheckBox, "1"},
        {"chkAutoCSS", K::CheckBox, "1"},
        {"chkAutoCSS2", K::CheckBox, "1"},
        {"chkArrowELM", K::CheckBox, "1"},
        {"chkWarning", K::CheckBox, "1"},
        {"chkParentWarning", K::CheckBox, "0"},
        {"chkAutoHankaku", K::CheckBox, "1"},
        {"chkHnCheck", K::CheckBox, "0"},
        {"chkDoctypeJudge", K::CheckBox, "0"},
        {"chkAlign", K::CheckBox, "0"},
        {"txtIndent", K::Edit, "-1"},
        {"chkb", K::CheckBox, "0"},
        {"chki", K::CheckBox, "0"},
        {"chku", K::CheckBox, "0"},
        {"chks", K::CheckBox, "0"},
        {"chkbig", K::CheckBox, "0"},
        {"chksmall", K::CheckBox, "0"},
        {"chktt", K::CheckBox, "0"},
        {"chknobr", K::CheckBox, "0"},
        {"chkpre", K::CheckBox, "0"},
        {"txtb", K::Edit, ""},
        {"txti", K::Edit, ""},
        {"txtu", K::Edit, ""},
        {"txts", K::Edit, ""},
        {"txtbig", K::Edit, ""},
        {"txtsmall", K::Edit, ""},
        {"txttt", K::Edit, ""},
        {"txtnobr", K::Edit, ""},
        {"txtpre", K::Edit, ""},
        {"txtFontName", K::Edit, "MS UI ゴシック"},
        {"updFontSize", K::UpDown, "9", 6, 12},
        {"updListCount", K::UpDown, "8", 3, 12},
        {"chkCSSProperty", K::CheckBox, "1"},
        {"chkCSSValue", K::CheckBox, "1"},
        {"chkNotViewIE", K::CheckBox, "0"},
        {"chkNotViewNN", K::CheckBox, "0"},
        {"chkNotViewOpera", K::CheckBox, "0"},
        {"chkNotViewSound", K::CheckBox, "1"},
        {"trbCSSDelay", K::TrackBar, "1000", 1, 5000},
        {"txtCSSFormat", K::Edit, "%p: %v;"},
    };
    return rows;
}

namespace {
// Linear scan of the schema, matching names by IniFile::namesEqual. nullptr means the section is
// not a setting, which set reports as false.
const DtdSettingDef *findRow(const char *section)
{
    for (const auto &row : dtdSettingsSchema())
        if (IniFile::namesEqual(row.section, section))
            return &row;
    return nullptr;
}
// Cap on the characters kept from an Edit value read from the file.
constexpr int kMaxTextChars = 255;
} // namespace

DtdSettings DtdSettings::fromIni(const IniFile &ini)
{
    DtdSettings settings;
    for (const auto &row : dtdSettingsSchema()) {
        // A missing key yields the row's default. set then applies the same normalisation as on
        // any other call, so an out-of-range stored position is clamped here.
        QByteArray stored = ini.value(row.section, dtdKeyOf(row.kind), row.defaultValue);
        QString value = fieldText(stored);
        // Only values read from the file are cut to kMaxTextChars; set itself never shortens Edit
        // text.
        if (row.kind == DtdControlKind::Edit)
            value = value.left(kMaxTextChars);
        settings.set(row.section, value);
    }
    return settings;
}

// Each section gets the one key of its row's kind. A row absent from the map is written as empty
// text, because text returns an empty string for it.
IniFile DtdSettings::toIni() const
{
    IniFile ini;
    for (const auto &row : dtdSettingsSchema())
        ini.setValue(row.section, dtdKeyOf(row.kind), text(row.section).toUtf8());
    return ini;
}

const QString *DtdSettings::find(const char *section) const
{
    // set stores keys lower-cased, so the lookup lower-cases too, and a section given in any
    // letter case finds the same value.
    auto it = m_values.constFind(QByteArray(section).toLower());
    return it == m_values.constEnd() ? nullptr : &it.value();
}

bool DtdSettings::set(const char *section, const QString &value)
{
    const DtdSettingDef *row = findRow(section);
    if (!row)
        return false;
    QString stored = value;
    if (row->kind == DtdControlKind::CheckBox) {
        // Only "1" after trimming counts as checked. Anything else, such as "true", "2" or an
        // empty string, is stored as "0".
        stored = value.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    } else if (row->kind == DtdControlKind::UpDown || row->kind == DtdControlKind::TrackBar) {
        bool ok = false;
        int n = value.trimmed().toInt(&ok);
        // A non-number falls back to the row's default before clamping. For trbCSSDelay, "abc"
        // gives 1000 and "9000" gives 5000.
        if (!ok)
            n = QByteArray(row->defaultValue).toInt();
        stored = QString::number(std::clamp(n, row->minimum, row->maximum));
    }
    // The value is stored under the schema's own name, lower-cased, not under the spelling the
    // caller passed.
    m_values.insert(QByteArray(row->section).toLower(), stored);
    return true;
}

bool DtdSettings::checked(const char *section) const
{
    const QString *v = find(section);
    return v && *v == QLatin1String("1");
}

int DtdSettings::position(const char *section) const
{
    const QString *v = find(section);
    // Gives 0 for an absent row, and toInt also gives 0 for a stored text that is not a number.
    return v ? v->toInt() : 0;
}

QString DtdSettings::text(const char *section) const
{
    const QString *v = find(section);
    return v ? *v : QString();
}

int DtdSettings::indentWidth() const
{
    bool ok = false;
    int n = text("txtIndent").trimmed().toInt(&ok);
    // For example "4" gives 4, while an empty or non-numeric txtIndent gives -1, the same as its
    // default.
    return ok ? n : -1;
}

QString defaultReplacementTemplate(const QString &letters)
{
    static const QHash<QString, QString> defaults{
        {QStringLiteral("b"), QStringLiteral("<span style=\"font-weight: bold;\">|</span>")},
        {QStringLiteral("i"), QStringLiteral("<span style=\"font-style: italic;\">|</span>")},
        {QStringLiteral("u"), QStringLiteral("<span style=\"text-decoration: underline;\">|</span>")},
        {QStringLiteral("s"), QStringLiteral("<span style=\"text-decoration: line-through;\">|</span>")},
        {QStringLiteral("big"), QStringLiteral("<span style=\"font-size: 120%;\">|</span>")},
        {QStringLiteral("small"), QStringLiteral("<span style=\"font-size: 80%;\">|</span>")},
        {QStringLiteral("tt"), QStringLiteral("<span style=\"font-family: monospace;\">|</span>")},
        {QStringLiteral("nobr"), QStringLiteral("<span style=\"white-space: nowrap;\">|</span>")},
        {QStringLiteral("pre"), QStringLiteral("<div style=\"white-space: pre;\">|</div>")},
    };
    // Letters outside the table give an empty string through QHash::value. Each template holds a
    // "|" between its start and end tags.
    return defaults.value(letters);
}

QString DtdSettings::replacementTemplate(const QString &letters) const
{
    // The section name is built from the letters, so "big" reads txtbig. An empty stored template,
    // which is the schema default, selects the built-in one.
    QString stored = text(("txt" + letters.toLatin1()).constData());
    return stored.isEmpty() ? defaultReplacementTemplate(letters) : stored;
}

QString DtdSettings::insertionCssFormat() const
{
    QString format = text("txtCSSFormat");
    // Without "%p" the stored format is ignored and the default is returned unchanged.
    if (!format.contains(QLatin1String("%p")))
        return QStringLiteral("%p: %v;");
    int at = format.indexOf(QLatin1String("%v"));
    if (at >= 0)
        format.replace(at, 2, QStringLiteral("|"));
    return format;
}

QByteArray joinIndentList(const QList<QByteArray> &names)
{
    // For example {"ul","ol"} gives "|ul|ol|", and an empty list gives "||". Bracketing every name
    // means a search for "|p|" cannot match inside "|pre|".
    return "|" + names.join('|') + "|";
}

std::optional<DtdData> LoadDTDData(const QString &dataFolder, QString *error)
{
    // The folder is joined to the file name without a separator, so dataFolder must already end in
    // one.
    const QString iniPath = dataFolder + QStringLiteral("dtd.ini");
    if (!QFileInfo::exists(iniPath)) {
        // A missing dtd.ini is created empty so that the read below succeeds and every setting
        // takes its default. If creation fails, its error is reported and loading stops.
        IoResult created = writeDataFile(iniPath, QByteArray());
        if (!created) {
            if (error)
                *error = created.error;
            return std::nullopt;
        }
    }
    // A read failure leaves its message in error and ends the load. The indent list is read only
    // after the ini has been read successfully.
    auto ini = readIniFile(iniPath, error);
    if (!ini)
        return std::nullopt;
    auto lines = readDataLines(dataFolder + QStringLiteral("elmindent.dat"), error);
    if (!lines)
        return std::nullopt;
    DtdData data;
    data.settings = DtdSettings::fromIni(*ini);
    data.indentList = *lines;
    data.indentElements = joinIndentList(data.indentList);
    return data;
}

IoResult SaveDTDData(const QString &dataFolder, const DtdSettings &settings, const QList<QByteArray> &indentList)
{
    IoResult ini = writeIniFile(dataFolder + QStringLiteral("dtd.ini"), settings.toIni());
    // The indent list is written only when dtd.ini was written, and the first failing result is
    // the one returned.
    if (!ini)
        return ini;
    return writeDataLines(dataFolder + QStringLiteral("elmindent.dat"), indentList);
}

IndentNameCheck checkIndentName(const QString &typed, const QList<QByteArray> &list, QByteArray *name)
{
    QString lower = typed.toLower();
    if (lower.isEmpty())
        return IndentNameCheck::InvalidCharacters;
    // Lower-casing happens before this check, so "UL" is accepted as "ul", while "h1" fails on its
    // digit.
    for (QChar c : lower)
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return IndentNameCheck::InvalidCharacters;
    QByteArray bytes = lower.toLatin1();
    // The duplicate check compares the lower-cased bytes exactly against the list entries.
    if (list.contains(bytes))
        return IndentNameCheck::AlreadyListed;
    // name is written only for an accepted name, and it may be null.
    if (name)
        *name = bytes;
    return IndentNameCheck::Accepted;
}

} // namespace quillon
