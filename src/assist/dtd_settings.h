#pragma once

// The input-assistance settings of data/dtd.ini and the indent list data/elmindent.dat.
#include "settings/ini_file.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <span>

namespace quillon {

// The kind of a control in the grammar settings dialog fixes its key in dtd.ini.
enum class DtdControlKind {
    CheckBox,     // "Checked": "1" / "0"
    Edit,         // "Text"
    UpDown,       // "Position"
    TrackBar,     // "Position"
};

struct DtdSettingDef {
    const char *section;      // the control's name
    DtdControlKind kind;
    const char *defaultValue; // UTF-8
    int minimum = 0;          // for positions; out-of-range values are clamped
    int maximum = 0;
};

QByteArrayView dtdKeyOf(DtdControlKind kind);
std::span<const DtdSettingDef> dtdSettingsSchema();

class DtdSettings {
public:
    // Every row of the schema, a missing section or key taking its default.
    static DtdSettings fromIni(const IniFile &ini);
    // A fresh file, one section per row in schema order.
    IniFile toIni() const;

    bool checked(const char *section) const;
    int position(const char *section) const;
    QString text(const char *section) const;
    // Sets a row's stored form ("1"/"0", a number, a text). False for an unknown section.
    bool set(const char *section, const QString &value);

    // txtIndent as a number; -1 (one tab) when it is not one.
    int indentWidth() const;
    // The template that replaces a deprecated element ("b", "big", ...): txt + letters, or its
    // default when empty.
    QString replacementTemplate(const QString &letters) const;
    // txtCSSFormat as inserted: the first "%v" becomes the caret mark "|" when "%p" is present,
    // otherwise the format falls back to "%p: %v;".
    QString insertionCssFormat() const;

private:
    const QString *find(const char *section) const;
    QHash<QByteArray, QString> m_values;   // lower-case section -> stored form
};

QString defaultReplacementTemplate(const QString &letters);

// The indent list joined for lookups: "|" + names joined by "|" + "|".
QByteArray joinIndentList(const QList<QByteArray> &names);

struct DtdData {
    DtdSettings settings;
    QList<QByteArray> indentList;   // data/elmindent.dat, one name a line
    QByteArray indentElements;      // joinIndentList(indentList)
};

// LoadDTDData without the list window: creates an empty dtd.ini when missing, then reads both files.
std::optional<DtdData> LoadDTDData(const QString &dataFolder, QString *error = nullptr);
// SaveDTDData: dtd.ini written anew from every control, and the indent list.
IoResult SaveDTDData(const QString &dataFolder, const DtdSettings &settings, const QList<QByteArray> &indentList);

// The candidate list window's height for a font height and a number of visible rows.
inline int candidateListHeight(int fontHeight, int rows)
{
    return fontHeight * (rows - 1) + 27;
}

// A name typed into the indent list: lower-cased, letters a to z only, not yet listed.
enum class IndentNameCheck { Accepted, InvalidCharacters, AlreadyListed };
IndentNameCheck checkIndentName(const QString &typed, const QList<QByteArray> &list, QByteArray *name);
inline constexpr const char *kIndentNameInvalid = "不適切な文字が含まれています（全角、記号など）。";
inline constexpr const char *kIndentNameListed = "すでにその要素はリストに存在します。";

} // namespace quillon
