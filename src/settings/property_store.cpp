/*
 * Keeps component properties in an IniFile, with the component as the section and the property as
 * the key, and records which keys were set so that save writes back only those. load reads a whole
 * file into the store. Every typed setter goes through setValue, and the typed getters read from
 * m_ini, converting booleans, integers, texts, colours and fonts to and from their stored strings.
 * A font spans four keys built from the property name plus a suffix.
 */
#include "settings/property_store.h"

#include "settings/data_file.h"
#include "settings/settings_store.h"

namespace quillon {

namespace {

// mainIniProperties returns this array unchanged, so adding or moving an entry changes what its
// callers iterate over. A component may appear more than once with different properties: tbskin
// has four entries here and tbdTop has three.
constexpr PropertyRef MainIni[] = {
    {"SaveDialog1", "FileName"}, {"stb", "Visible"}, {"fdl", "Font"}, {"OpenDialog", "FileName"},
    {"Files1", "Style"},
    {"actSpecialSideBar", "Checked"}, {"actAutoIndent", "Checked"}, {"actFreeCursor", "Checked"},
    {"actKeepCursor", "Checked"}, {"actLockScroll", "Checked"}, {"actKeepSelect", "Checked"},
    {"actAutoRecognize", "Checked"}, {"actOfflinePreview", "Checked"}, {"actCS_Default", "Checked"},
    {"actCS_FileOpen", "Checked"}, {"actCS_JIS", "Checked"}, {"actCS_SJIS", "Checked"},
    {"actCS_EUC", "Checked"}, {"actCS_UniLE", "Checked"}, {"actCS_UniBE", "Checked"},
    {"actCS_UTF8", "Checked"}, {"actCS_UTF8N", "Checked"}, {"actCRLF", "Checked"}, {"actCR", "Checked"},
    {"actLF", "Checked"}, {"actAutoReturnCode", "Checked"}, {"actShowtbtFile", "Checked"},
    {"actShowtbtEdit", "Checked"}, {"actShowtbtSearch", "Checked"}, {"actShowtbtWindow", "Checked"},
    {"actShowtbtMacro", "Checked"}, {"actShowtbtShortCut", "Checked"}, {"actShowtbtHTML", "Checked"},
    {"actShowtbtHTMLSub", "Checked"}, {"actShowSSBar", "Checked"}, {"actShowSimpleFiler", "Checked"},
    {"actShowHyperFiler", "Checked"}, {"actShowSizeChecker", "Checked"}, {"actShowPalette", "Checked"},
    {"actShowListUpSearch", "Checked"}, {"actShowColorPalette", "Checked"}, {"actShowMediaViewer", "Checked"},
    {"actShowTagMan", "Checked"}, {"actShowHTMLDetail", "Checked"}, {"actShowOutline", "Checked"},
    {"actShowHTMLTree", "Checked"}, {"actShowCSSList", "Checked"}, {"actShowSiteMap", "Checked"},
    {"actShowCGI", "Checked"}, {"actShowStatusBar", "Checked"}, {"actShowProject", "Checked"},
    {"actSSBarLock", "Checked"}, {"actAutoKey", "Checked"}, {"actTabIcon", "Checked"},
    {"actTabstyle_TAB", "Checked"}, {"actTabstyle_BUTTON", "Checked"}, {"actTabstyle_FLATBUTTON", "Checked"},
    {"actShowtbtTabmenu", "Checked"}, {"actQuickSearch", "Checked"}, {"actWordWrap1", "Checked"},
    {"actWordWrap2", "Checked"}, {"actSSBarIconize", "Checked"}, {"actIgnoreCloseTag", "Checked"},
    {"tbskin", "ImgBackStyle"}, {"tbskin", "PopupStyle"}, {"tbskin", "SkinType"}, {"tbskin", "IsDefaultSkin"},
    {"tbtMainMenu", "SmoothDrag"}, {"tbtMainMenu", "DockMode"}, {"tbtMainMenu", "MenuBar"},
    {"pclSide", "Width"}, {"pclSide", "DockSite"}, {"pnlSearchValue", "Visible"}, {"odlallfiles", "FileName"},
    {"tbdTop", "AllowDrag"},
    // Properties used as storage for a value.
    {"actInsertDate", "Hint"}, {"actlint", "Hint"}, {"actShowLintWindow", "Hint"},
    {"mnuSubStyleSheet", "Tag"}, {"mnuTabMenu", "Tag"}, {"mnuAccessKeyParse", "Tag"}, {"mnuQuickSearch", "Tag"},
    {"tbdTop", "Hint"}, {"tbdTop", "Tag"},
};

// Builds the key for one part of a composite property: sub("Font", "Size") gives "Font.Size".
QByteArray sub(QByteArrayView property, const char *part)
{
    return property.toByteArray() + '.' + part;
}

} // namespace

std::span<const PropertyRef> mainIniProperties()
{
    return MainIni;
}

// error is passed straight to readIniFile. The loaded store has an empty change list, so saving it
// straight away sets no keys.
std::optional<PropertyStore> PropertyStore::load(const QString &path, QString *error)
{
    std::optional<IniFile> ini = readIniFile(path, error);
    if (!ini)
        return std::nullopt;
    return PropertyStore(std::move(*ini));
}

// The callback copies each changed key from m_ini into the file as updateIniFile reads it. Keys
// that this store never set keep whatever the file holds at save time. The dereference relies on
// setValue having put every key recorded in m_changed into m_ini.
IoResult PropertyStore::save(const QString &path) const
{
    return updateIniFile(path, [&](IniFile &file) {
        for (const auto &[component, property] : m_changed)
            file.setValue(component, property, *m_ini.value(component, property));
    });
}

bool PropertyStore::has(QByteArrayView component, QByteArrayView property) const
{
    return m_ini.hasKey(component, property);
}

QByteArray PropertyStore::value(QByteArrayView component, QByteArrayView property, QByteArrayView fallback) const
{
    return m_ini.value(component, property, fallback);
}

// A pair is recorded once, in the order it was first set, and save writes keys in that order.
// Setting the same pair again (matched with IniFile::namesEqual) only updates m_ini and keeps the
// spelling recorded first.
void PropertyStore::setValue(QByteArrayView component, QByteArrayView property, QByteArrayView value)
{
    m_ini.setValue(component, property, value);
    for (const auto &[c, p] : m_changed) {
        if (IniFile::namesEqual(c, component) && IniFile::namesEqual(p, property))
            return;
    }
    m_changed.append({component.toByteArray(), property.toByteArray()});
}

bool PropertyStore::boolean(QByteArrayView component, QByteArrayView property, bool fallback) const
{
    const QByteArray v = value(component, property);
    // Written as "True"/"False"; a number is accepted too.
    if (IniFile::namesEqual(v, "true"))
        return true;
    if (IniFile::namesEqual(v, "false"))
        return false;
    // Used only when the text is neither word: "0" gives false, while "2" or "-1" gives true.
    // Anything parseInteger rejects returns fallback.
    if (std::optional<qint64> n = parseInteger(v))
        return *n != 0;
    return fallback;
}

void PropertyStore::setBoolean(QByteArrayView component, QByteArrayView property, bool value)
{
    setValue(component, property, value ? "True" : "False");
}

int PropertyStore::integer(QByteArrayView component, QByteArrayView property, int fallback) const
{
    std::optional<qint64> n = parseInteger(value(component, property));
    // Out-of-range numbers saturate instead of wrapping: a stored 5000000000 becomes INT_MAX.
    // Values that parseInteger rejects give fallback.
    return n ? int(std::clamp<qint64>(*n, INT_MIN, INT_MAX)) : fallback;
}

void PropertyStore::setInteger(QByteArrayView component, QByteArrayView property, int value)
{
    setValue(component, property, QByteArray::number(value));
}

QString PropertyStore::text(QByteArrayView component, QByteArrayView property, const QString &fallback) const
{
    // Unlike value, this tells a missing key apart from an empty one: only an absent key returns
    // fallback. The decoding reverses what setText stores.
    if (std::optional<QByteArray> v = m_ini.value(component, property))
        return fieldText(fieldSepToLineBreaks(*v));
    return fallback;
}

void PropertyStore::setText(QByteArrayView component, QByteArrayView property, const QString &value)
{
    // The text is stored as UTF-8 with lineBreaksToFieldSep applied; text undoes both steps when
    // reading.
    setValue(component, property, lineBreaksToFieldSep(value.toUtf8()));
}

Color PropertyStore::color(QByteArrayView component, QByteArrayView property, Color fallback) const
{
    return colorFromString(value(component, property), fallback);
}

void PropertyStore::setColor(QByteArrayView component, QByteArrayView property, Color value)
{
    setValue(component, property, colorToString(value));
}

FontValue PropertyStore::font(QByteArrayView component, QByteArrayView property, const FontValue &fallback) const
{
    FontValue f;
    // Each part falls back on its own, so a file holding only Font.Size keeps the fallback's name,
    // style and colour.
    f.name = text(component, sub(property, "Name"), fallback.name);
    f.size = integer(component, sub(property, "Size"), fallback.size);
    f.style = fontStyleFromInt(integer(component, sub(property, "Style"), fallback.style));
    f.color = color(component, sub(property, "Color"), fallback.color);
    return f;
}

void PropertyStore::setFont(QByteArrayView component, QByteArrayView property, const FontValue &value)
{
    // Each part goes through a typed setter, so all four keys are recorded in m_changed and saved.
    setText(component, sub(property, "Name"), value.name);
    setInteger(component, sub(property, "Size"), value.size);
    setInteger(component, sub(property, "Style"), fontStyleToInt(value.style));
    setColor(component, sub(property, "Color"), value.color);
}

} // namespace quillon
