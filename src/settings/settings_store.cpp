/*
 * Converts setting.ini to and from two in-memory forms by walking the schema table. SettingValues
 * keeps each row's stored text in schema order for the dialog; Settings keeps typed members for
 * the main window. LoadSetting starts from the cached dialog defaults and overwrites the rows the
 * ini holds, and SaveSetting writes back every written row. SetValue reads each row that has a
 * Settings member, taking the ini value or the resolved main-window default and converting it by
 * member type, then applies the derived rules that override those values. storeSettings reverses
 * the per-member conversion and also writes the radio groups.
 */
#include "settings/settings_store.h"

#include "settings/data_file.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <limits>

namespace quillon {

namespace {

// Puts a schema default into stored form. For a memo, each two-character "\n" becomes the FieldSep
// byte, so "a\nb" turns into "a", FieldSep, "b". "%USER%" becomes USER, else LOGNAME, else "user".
QByteArray resolvedDefault(QByteArrayView def, ControlKind kind)
{
    QByteArray out = def.toByteArray();
    if (kind == ControlKind::Memo)
        out.replace("\\n", QByteArray(1, FieldSep));
    if (out.contains("%USER%")) {
        const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QString user = env.value(QStringLiteral("USER"), env.value(QStringLiteral("LOGNAME")));
        if (user.isEmpty())
            user = QStringLiteral("user");
        out.replace("%USER%", user.toUtf8());
    }
    return out;
}

QByteArray readRaw(const IniFile &ini, const SettingDef &def, bool mainWindow)
{
    // The ini value wins whenever the ini gives one; the row's default for the requested side
    // stands in only otherwise.
    if (std::optional<QByteArray> v = ini.value(def.section, def.key()))
        return *v;
    return resolvedDefault(def.defaultFor(mainWindow), def.kind);
}

// A nonzero integer is true. Text that is not an integer, such as "yes" or "", falls to the parsed
// fallback, and an unparsable fallback gives false.
bool toBool(QByteArrayView raw, QByteArrayView fallback)
{
    if (std::optional<qint64> v = parseInteger(raw))
        return *v != 0;
    return parseInteger(fallback).value_or(0) != 0;
}

// Takes raw, else the fallback, else 0. The schema range is applied only when minimum < maximum,
// because both bounds 0 means no range. The second clamp keeps the cast to int from wrapping. With
// the range 1..100, "250" gives 100; with "abc" and fallback "64", the result is 64.
int toInt(QByteArrayView raw, const SettingDef &def, QByteArrayView fallback)
{
    qint64 v = parseInteger(raw).value_or(parseInteger(fallback).value_or(0));
    if (def.minimum < def.maximum)
        v = std::clamp<qint64>(v, def.minimum, def.maximum);
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString toText(QByteArrayView raw, const SettingDef &def)
{
    // Memos are never cut: their FieldSep bytes become line breaks. Only other rows with maxBytes
    // > 0 are trimmed with cutUtf8 before decoding.
    if (def.kind == ControlKind::Memo)
        return fieldText(fieldSepToLineBreaks(raw));
    if (def.maxBytes > 0)
        return fieldText(cutUtf8(raw, def.maxBytes));
    return fieldText(raw);
}

// Inverse of toText, except that no byte limit is applied on the way in.
QByteArray fromText(const QString &text, const SettingDef &def)
{
    const QByteArray utf8 = text.toUtf8();
    return def.kind == ControlKind::Memo ? lineBreaksToFieldSep(utf8) : utf8;
}

void readField(Settings &s, const IniFile &ini, const SettingDef &def)
{
    // Uses the main window's defaults. The visit dispatches on the member-pointer type; a
    // monostate row matches no branch and leaves Settings untouched.
    const QByteArray raw = readRaw(ini, def, true);
    const QByteArray fallback = mainDefault(def);
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, bool Settings::*>) {
                // A caption is true only for exactly "ON"; no default is consulted for it.
                s.*member = def.kind == ControlKind::CaptionButton ? raw == "ON" : toBool(raw, fallback);
            } else if constexpr (std::is_same_v<M, int Settings::*>) {
                s.*member = toInt(raw, def, fallback);
            } else if constexpr (std::is_same_v<M, QString Settings::*>) {
                s.*member = toText(raw, def);
            } else if constexpr (std::is_same_v<M, Color Settings::*>) {
                // An unreadable stored colour falls back to the parsed default, and an unreadable
                // default falls back to Color{}.
                s.*member = colorFromString(raw, colorFromString(fallback, Color{}));
            } else if constexpr (std::is_same_v<M, std::optional<QString> Settings::*>) {
                // The lone byte 0xFE marks "not set".
                if (raw == QByteArray(1, SubFieldSep))
                    s.*member = std::nullopt;
                else
                    s.*member = toText(raw, def);
            }
        },
        def.field);
}

// Per-type inverse of readField. A monostate row yields an empty array.
QByteArray storedField(const Settings &s, const SettingDef &def)
{
    QByteArray out;
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            if constexpr (std::is_same_v<M, bool Settings::*>) {
                if (def.kind == ControlKind::CaptionButton)
                    out = s.*member ? "ON" : "OFF";
                else
                    out = s.*member ? "1" : "0";
            } else if constexpr (std::is_same_v<M, int Settings::*>) {
                out = QByteArray::number(s.*member);
            } else if constexpr (std::is_same_v<M, QString Settings::*>) {
                out = fromText(s.*member, def);
            } else if constexpr (std::is_same_v<M, Color Settings::*>) {
                out = colorToString(s.*member);
            } else if constexpr (std::is_same_v<M, std::optional<QString> Settings::*>) {
                // An unset optional is written as the lone SubFieldSep byte, which readField turns
                // back into nullopt.
                out = (s.*member) ? fromText(*(s.*member), def) : QByteArray(1, SubFieldSep);
            }
        },
        def.field);
    return out;
}

// Used for sections read outside the field table (the legacy FTP block). The section must be a
// schema row; Q_ASSERT checks this only in debug builds.
bool readFlag(const IniFile &ini, const char *section)
{
    const SettingDef *def = findSetting(section);
    Q_ASSERT(def);
    return toBool(readRaw(ini, *def, true), mainDefault(*def));
}

QString readText(const IniFile &ini, const char *section)
{
    const SettingDef *def = findSetting(section);
    Q_ASSERT(def);
    return toText(readRaw(ini, *def, true), *def);
}

// A radio group read as the index of the first checked button; the last when none is.
int readRadioGroup(const IniFile &ini, std::initializer_list<const char *> sections)
{
    // Returns the first checked index. The last button is chosen without reading its flag, so for
    // three buttons with none checked the result is 2, and with the second checked it is 1. An
    // empty list gives 0.
    int index = 0;
    for (const char *s : sections) {
        if (index == int(sections.size()) - 1 || readFlag(ini, s))
            return index;
        ++index;
    }
    return index;
}

// Writes "1" only at the chosen index and "0" everywhere else, so an out-of-range choice leaves
// the whole group unchecked.
void storeRadioGroup(IniFile &ini, std::initializer_list<const char *> sections, int chosen)
{
    int index = 0;
    for (const char *s : sections)
        ini.setValue(s, "Checked", index++ == chosen ? "1" : "0");
}

// Each group's order is the index that readRadioGroup returns and storeRadioGroup takes.
// Reordering a group changes what the index kept in Settings means.
constexpr std::initializer_list<const char *> PerlQuoteGroup = {"rdoPerlSQinDQ", "rdoPerlDQinDQ", "rdoPerlNoinDQ"};
constexpr std::initializer_list<const char *> AnHTTPdGroup = {"rdoAnHTTPdDialog", "rdoAnHTTPdExecute",
                                                              "rdoAnHTTPdNothing"};
constexpr std::initializer_list<const char *> EngineGroup = {"rdouseIEEngine", "rdouseMozillaEngine",
                                                             "rdouseBothEngine"};

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The folder of the htmllint script. A text naming an existing folder is that folder even without
// a trailing "/"; anything else is cut after its last "/".
QString lintFolder(const QString &stored)
{
    // "/opt/lint" naming an existing folder gives "/opt/lint/". "/opt/lint/htmllint" gives
    // "/opt/lint/". A bare "htmllint" that is not a folder gives an empty string.
    if (stored.isEmpty())
        return {};
    if (QFileInfo(stored).isDir())
        return withTrailingSlash(stored);
    const qsizetype slash = stored.lastIndexOf(u'/');
    return slash < 0 ? QString() : stored.left(slash + 1);
}

QString withoutCssEntry(QString list)
{
    static const QString Entry = QStringLiteral("*.css;");
    qsizetype at;
    // The search restarts from the front after each removal, because remove shifts later indices.
    // Each "*.css;" goes together with one following space, so "*.html; *.css; *.htm;" becomes
    // "*.html; *.htm;".
    while ((at = list.indexOf(Entry)) >= 0) {
        qsizetype end = at + Entry.size();
        if (end < list.size() && list.at(end) == u' ')
            ++end;
        list.remove(at, end - at);
    }
    return list;
}

} // namespace

std::optional<qint64> parseInteger(QByteArrayView text)
{
    // Accepts surrounding whitespace, one optional sign, then digits only. Empty text or a lone
    // sign gives nullopt.
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i == text.size())
        return std::nullopt;
    constexpr qint64 Limit = std::numeric_limits<qint64>::max() / 10 - 1;
    qint64 v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // Once v reaches Limit, further digits are dropped. v*10+9 therefore stays below the
        // qint64 maximum and negating it cannot overflow, while any non-digit still gives nullopt.
        if (v < Limit) // saturate: a huge number is still a number, clamped by the caller
            v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

QByteArray dialogDefault(const SettingDef &def)
{
    return resolvedDefault(def.dialogDefault, def.kind);
}

QByteArray mainDefault(const SettingDef &def)
{
    // The main window's default when the row has one, else the dialog's default, both resolved.
    return resolvedDefault(def.defaultFor(true), def.kind);
}

SettingValues SettingValues::defaults()
{
    // Built once, in schema row order, so m_values[i] belongs to schema row i. Every call returns
    // a copy of it.
    static const SettingValues cached = [] {
        SettingValues v;
        for (const SettingDef &def : settingsSchema())
            v.m_values.append(dialogDefault(def));
        return v;
    }();
    return cached;
}

qsizetype SettingValues::indexOf(QByteArrayView section) const
{
    const SettingDef *def = findSetting(section);
    Q_ASSERT_X(def, "SettingValues", "section not in the schema");
    // The row's offset within the schema span, which keeps m_values and the schema aligned. An
    // unknown section gives -1 after the debug assert.
    return def ? def - settingsSchema().data() : -1;
}

QByteArray SettingValues::stored(QByteArrayView section) const
{
    const qsizetype i = indexOf(section);
    // QList::value gives an empty array past the end, for example on a SettingValues not built by
    // defaults().
    return i < 0 ? QByteArray() : m_values.value(i);
}

void SettingValues::setStored(QByteArrayView section, QByteArrayView value)
{
    const qsizetype i = indexOf(section);
    if (i >= 0)
        m_values[i] = value.toByteArray();
}

// An unknown section is false; stored text that is not an integer falls back to the dialog
// default.
bool SettingValues::checked(QByteArrayView section) const
{
    const SettingDef *def = findSetting(section);
    return def && toBool(stored(section), dialogDefault(*def));
}

void SettingValues::setChecked(QByteArrayView section, bool on)
{
    setStored(section, on ? "1" : "0");
}

QString SettingValues::text(QByteArrayView section) const
{
    const SettingDef *def = findSetting(section);
    return def ? toText(stored(section), *def) : QString();
}

void SettingValues::setText(QByteArrayView section, const QString &text)
{
    if (const SettingDef *def = findSetting(section))
        setStored(section, fromText(text, *def));
}

int SettingValues::position(QByteArrayView section) const
{
    const SettingDef *def = findSetting(section);
    // An unknown section gives 0; otherwise the range is clamped as in toInt, using the dialog
    // default.
    return def ? toInt(stored(section), *def, dialogDefault(*def)) : 0;
}

void SettingValues::setPosition(QByteArrayView section, int value)
{
    setStored(section, QByteArray::number(value));
}

Color SettingValues::color(QByteArrayView section) const
{
    const SettingDef *def = findSetting(section);
    return def ? colorFromString(stored(section), colorFromString(dialogDefault(*def), Color{})) : Color{};
}

void SettingValues::setColor(QByteArrayView section, Color c)
{
    setStored(section, colorToString(c));
}

int SettingValues::fontStyle(QByteArrayView section) const
{
    // There is no default fallback here: text that is not an integer, or an unknown section,
    // passes 0 to fontStyleFromInt.
    return fontStyleFromInt(int(parseInteger(stored(section)).value_or(0)));
}

void SettingValues::setFontStyle(QByteArrayView section, int bits)
{
    setStored(section, QByteArray::number(fontStyleToInt(bits)));
}

SettingValues LoadSetting(const IniFile &ini)
{
    // Rows absent from the ini keep the dialog default, not the main-window one. Values are kept
    // raw, and conversion happens in the accessors.
    SettingValues values = SettingValues::defaults();
    for (const SettingDef &def : settingsSchema()) {
        if (std::optional<QByteArray> v = ini.value(def.section, def.key()))
            values.setStored(def.section, *v);
    }
    return values;
}

void SaveSetting(const SettingValues &values, IniFile &ini)
{
    for (const SettingDef &def : settingsSchema()) {
        // Rows marked not written are skipped, and sections outside the schema are never touched.
        if (def.written)
            ini.setValue(def.section, def.key(), values.stored(def.section));
    }
}

IoResult SaveSetting(const SettingValues &values, const QString &settingIniPath)
{
    return updateIniFile(settingIniPath, [&](IniFile &ini) { SaveSetting(values, ini); });
}

Settings SetValue(const IniFile &ini, const QString &dataFolder)
{
    Settings s;
    // Every row with a member is read first. The rules below then override some of those values,
    // so this order matters.
    for (const SettingDef &def : settingsSchema()) {
        if (!std::holds_alternative<std::monostate>(def.field))
            readField(s, ini, def);
    }

    // The cursor position is remembered only when restoring is enabled too.
    s.chkMemoryCursorPos = s.chkMemoryCursorPos && s.chkRestore;
    s.txtHTMLExt = withoutCssEntry(s.txtHTMLExt);
    s.memUseExt = s.memUseExt.trimmed();

    // The backup folder is normalised to end in "/". When it is empty or not an existing folder,
    // "backup/" under dataFolder is used instead; it is not created here.
    if (!s.txtbackupdir.isEmpty())
        s.txtbackupdir = withTrailingSlash(s.txtbackupdir);
    if (s.txtbackupdir.isEmpty() || !QFileInfo(s.txtbackupdir).isDir())
        s.txtbackupdir = dataFolder + QStringLiteral("backup/");

    s.txtHTMLlint = lintFolder(s.txtHTMLlint);
    // True only when the lint folder holds a regular file named htmllint.
    s.htmllintExists = !s.txtHTMLlint.isEmpty() && QFileInfo(s.txtHTMLlint + QStringLiteral("htmllint")).isFile();

    // These members hold group indices, and they overwrite whatever readField may have put there.
    s.rdoPerlDQinDQ = readRadioGroup(ini, PerlQuoteGroup);
    s.rdoAnHTTPdDialog = readRadioGroup(ini, AnHTTPdGroup);
    s.rdouseIEEngine = readRadioGroup(ini, EngineGroup);

    // The legacy FTP block is filled only when the ini has a txtHost section; missing keys in it
    // take the main defaults.
    if (ini.hasSection("txtHost")) {
        LegacyFtpSite f;
        f.host = readText(ini, "txtHost");
        f.port = readText(ini, "txtPort");
        f.userId = readText(ini, "txtUserID");
        f.password = readText(ini, "txtPassword");
        f.timeOut = readText(ini, "txtTimeOut");
        f.proxy = readText(ini, "txtProxy");
        f.proxyPort = readText(ini, "txtProxyPort");
        f.baseHost = readText(ini, "txtbasehost");
        f.baseLocal = readText(ini, "txtbaselocal");
        f.baseUrl = readText(ini, "txtbaseURL");
        f.cgiBaseHost = readText(ini, "txtcgibasehost");
        f.cgiBaseUrl = readText(ini, "txtcgibaseurl");
        f.attributeChangeCommand = readText(ini, "txtAttributeChangeCommand");
        f.pasv = readFlag(ini, "chkPASV");
        f.dialUp = readFlag(ini, "chkDialUp");
        f.useProxy = readFlag(ini, "chkUseProxy");
        f.autoSave = readFlag(ini, "chkAutoSave");
        f.upload = readFlag(ini, "chkUpload");
        f.careAfter = readFlag(ini, "chkCareAfter");
        f.browserCheck = readFlag(ini, "chkBrowserCheck");
        f.cgi = readFlag(ini, "chkcgi");
        s.legacyFtp = f;
    }
    return s;
}

Settings SetValue(const QString &dataFolder, QString *error)
{
    const QString path = dataFolder + QLatin1String(SettingIniName);
    // A failed creation is reported in *error, but reading is still attempted. A failed read falls
    // back to an empty IniFile, so every row takes its default.
    if (!QFileInfo::exists(path)) {
        if (IoResult r = writeDataFile(path, {}); !r && error)
            *error = r.error;
    }
    std::optional<IniFile> ini = readIniFile(path, error);
    return SetValue(ini.value_or(IniFile()), dataFolder);
}

void storeSettings(const Settings &s, IniFile &ini)
{
    // Writes values as Settings holds them after the SetValue rules, for example the fallback
    // backup folder.
    for (const SettingDef &def : settingsSchema()) {
        if (def.written && !std::holds_alternative<std::monostate>(def.field))
            ini.setValue(def.section, def.key(), storedField(s, def));
    }
    storeRadioGroup(ini, PerlQuoteGroup, s.rdoPerlDQinDQ);
    storeRadioGroup(ini, AnHTTPdGroup, s.rdoAnHTTPdDialog);
    storeRadioGroup(ini, EngineGroup, s.rdouseIEEngine);
    // Stored inverted: a true chkEveryReleaseAfterView is written as "0".
    ini.setValue("chkNotEveryReleaseAfterView", "Checked", s.chkEveryReleaseAfterView ? "0" : "1");
}

IoResult writeSetting(const QString &settingIniPath, QByteArrayView section, QByteArrayView value)
{
    // An unknown section leaves the file untouched and returns a failure, after the debug assert.
    // The value is written as given, with no conversion.
    const SettingDef *def = findSetting(section);
    Q_ASSERT_X(def, "writeSetting", "section not in the schema");
    if (!def)
        return IoResult::failure(QStringLiteral("unknown setting %1").arg(QString::fromLatin1(section)));
    return updateIniFile(settingIniPath, [&](IniFile &ini) { ini.setValue(def->section, def->key(), value); });
}

QString Settings::wrapCommandCaption() const
{
    return QString::number(updWrapByte) + QStringLiteral("文字で折り返し(&V)");
}

} // namespace quillon
