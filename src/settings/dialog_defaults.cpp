/*
 * Maps a dialog's declared controls to keys of an INI file held in memory: the section is named
 * after the control and the key is chosen by its kind. load reads the file once, and the typed
 * getters and setters convert between Qt values and raw byte strings through raw and setRaw, which
 * both resolve the name through find. save then rereads the file on disk and copies in only the
 * declared keys, so other content of the file is kept.
 */
#include "settings/dialog_defaults.h"

#include "settings/data_file.h"
#include "settings/settings_store.h"

namespace quillon {

// Gives the INI key under which a control of this kind stores its value; the empty view after the
// switch is reached only for a value outside the enumerators.
QByteArrayView keyOf(KeptKind kind)
{
    switch (kind) {
    case KeptKind::Checked:
        return "Checked";
    case KeptKind::Text:
        return "Text";
    case KeptKind::Items:
        return "Items.Text";
    case KeptKind::ItemIndex:
        return "ItemIndex";
    case KeptKind::Position:
        return "Position";
    case KeptKind::Down:
        return "Down";
    case KeptKind::BrushColor:
        return "Brush.Color";
    }
    return {};
}

QString dialogDefaultsPath(const QString &dataFolder, const QString &formName)
{
    // The lower-cased form name is appended directly, so dataFolder must already end with a
    // separator: "data/" and "Find" give "data/find.ini".
    return dataFolder + formName.toLower() + QStringLiteral(".ini");
}

DialogDefaults::DialogDefaults(std::span<const KeptControl> controls, IniFile ini)
    : m_controls(controls), m_ini(std::move(ini))
{
}

DialogDefaults DialogDefaults::load(const QString &dataFolder, const QString &formName,
                                    std::span<const KeptControl> controls, QString *error)
{
    std::optional<IniFile> ini = readIniFile(dialogDefaultsPath(dataFolder, formName), error);
    // On a read failure, *error has already been set by readIniFile, and the object still gets an
    // empty IniFile, so every getter returns its fallback.
    return DialogDefaults(controls, ini.value_or(IniFile()));
}

IoResult DialogDefaults::save(const QString &dataFolder, const QString &formName) const
{
    // Values go from m_ini into the file as it is now; a declared control with no value in m_ini
    // keeps whatever the disk has, and keys of undeclared controls are never touched.
    return updateIniFile(dialogDefaultsPath(dataFolder, formName), [&](IniFile &file) {
        for (const KeptControl &c : m_controls) {
            if (std::optional<QByteArray> v = m_ini.value(c.name, keyOf(c.kind)))
                file.setValue(c.name, keyOf(c.kind), *v);
        }
    });
}

const KeptControl *DialogDefaults::find(QByteArrayView control) const
{
    for (const KeptControl &c : m_controls) {
        if (IniFile::namesEqual(c.name, control))
            return &c;
    }
    // An undeclared name asserts in debug builds and otherwise gives nullptr, which raw treats as
    // missing and setRaw ignores.
    Q_ASSERT_X(false, "DialogDefaults", "control not declared");
    return nullptr;
}

std::optional<QByteArray> DialogDefaults::raw(QByteArrayView control) const
{
    const KeptControl *c = find(control);
    return c ? m_ini.value(c->name, keyOf(c->kind)) : std::nullopt;
}

void DialogDefaults::setRaw(QByteArrayView control, QByteArrayView value)
{
    if (const KeptControl *c = find(control))
        m_ini.setValue(c->name, keyOf(c->kind), value);
}

bool DialogDefaults::has(QByteArrayView control) const
{
    return raw(control).has_value();
}

bool DialogDefaults::checked(QByteArrayView control, bool fallback) const
{
    const std::optional<QByteArray> v = raw(control);
    // "true" in any ASCII case counts as checked; otherwise the value is parsed as an integer, any
    // non-zero number is checked ("2" on, "0" off), and an unparsable value gives the fallback.
    if (v && IniFile::namesEqual(*v, "true"))
        return true;
    const std::optional<qint64> n = v ? parseInteger(*v) : std::nullopt;
    return n ? *n != 0 : fallback;
}

void DialogDefaults::setChecked(QByteArrayView control, bool on)
{
    setRaw(control, on ? "1" : "0");
}

QString DialogDefaults::text(QByteArrayView control, const QString &fallback) const
{
    const std::optional<QByteArray> v = raw(control);
    // Stored text holds 0xFF where line breaks were; these are turned back into line breaks before
    // decoding.
    return v ? fieldText(fieldSepToLineBreaks(*v)) : fallback;
}

void DialogDefaults::setText(QByteArrayView control, const QString &text)
{
    setRaw(control, lineBreaksToFieldSep(text.toUtf8()));
}

QStringList DialogDefaults::items(QByteArrayView control) const
{
    QStringList out;
    if (const std::optional<QByteArray> v = raw(control)) {
        for (const QByteArray &f : splitFields(*v, FieldSep))
            out.append(fieldText(f));
    }
    return out;
}

void DialogDefaults::setItems(QByteArrayView control, const QStringList &items)
{
    QList<QByteArray> parts;
    for (const QString &item : items) {
        // An item's own line breaks would read back as item boundaries.
        QByteArray utf8 = item.toUtf8();
        parts.append(utf8.replace('\r', ' ').replace('\n', ' '));
    }
    // Items are joined with 0xFF and split back by items(); an empty list stores an empty value
    // that reads back as no items, and a trailing empty item is not read back because splitFields
    // drops a trailing empty field.
    setRaw(control, parts.join(FieldSep));
}

int DialogDefaults::integer(QByteArrayView control, int fallback) const
{
    const std::optional<QByteArray> v = raw(control);
    const std::optional<qint64> n = v ? parseInteger(*v) : std::nullopt;
    // The 64-bit parse is clamped to int, so "9999999999" reads as INT_MAX rather than wrapping.
    return n ? int(std::clamp<qint64>(*n, INT_MIN, INT_MAX)) : fallback;
}

void DialogDefaults::setInteger(QByteArrayView control, int value)
{
    setRaw(control, QByteArray::number(value));
}

Color DialogDefaults::color(QByteArrayView control, Color fallback) const
{
    const std::optional<QByteArray> v = raw(control);
    return v ? colorFromString(*v, fallback) : fallback;
}

void DialogDefaults::setColor(QByteArrayView control, Color c)
{
    setRaw(control, colorToString(c));
}

} // namespace quillon
