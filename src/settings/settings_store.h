#pragma once

// Reading and writing setting.ini: the dialog's side (LoadSetting / SaveSetting, every persisted
// control) and the main window's side (SetValue, the Settings the program reads).
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "settings/settings_schema.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quillon {

inline constexpr char SettingIniName[] = "setting.ini";

// The stored value of every schema row, as the dialog's controls hold them (stored form: "1",
// "64", "clNavy", text, memo lines joined with 0xFF).
class SettingValues {
public:
    // The dialog's defaults for every row.
    static SettingValues defaults();

    QByteArray stored(QByteArrayView section) const;
    void setStored(QByteArrayView section, QByteArrayView value);

    bool checked(QByteArrayView section) const;
    void setChecked(QByteArrayView section, bool on);
    QString text(QByteArrayView section) const; // Text, Caption; memos with CR LF line breaks
    void setText(QByteArrayView section, const QString &text);
    int position(QByteArrayView section) const;
    void setPosition(QByteArrayView section, int value);
    Color color(QByteArrayView section) const;
    void setColor(QByteArrayView section, Color c);
    int fontStyle(QByteArrayView section) const;
    void setFontStyle(QByteArrayView section, int bits);

    friend bool operator==(const SettingValues &, const SettingValues &) = default;

private:
    qsizetype indexOf(QByteArrayView section) const;
    QList<QByteArray> m_values; // by schema row
};

// The dialog's defaults of a row in stored form (memo "\n" sequences turned into 0xFF).
QByteArray dialogDefault(const SettingDef &def);
QByteArray mainDefault(const SettingDef &def);

SettingValues LoadSetting(const IniFile &ini);
// Sets every written row; sections of no row (other features' keys) stay as they are.
void SaveSetting(const SettingValues &values, IniFile &ini);
IoResult SaveSetting(const SettingValues &values, const QString &settingIniPath);

// The main window's settings with every derived rule applied. dataFolder ends with "/".
Settings SetValue(const IniFile &ini, const QString &dataFolder);
// Creates an empty setting.ini when missing, then reads it. On a read failure the defaults are
// returned and the reason is put in *error.
Settings SetValue(const QString &dataFolder, QString *error = nullptr);
// Writes the main window's settings back in the dialog's form (the inverse of SetValue for every
// row with a Settings member, and the radio groups).
void storeSettings(const Settings &settings, IniFile &ini);

// Changes one control's stored value in setting.ini by read-modify-write (the schema gives the key),
// so every other section stays as it is: the Susie dialog's check box, the lint-path migration.
IoResult writeSetting(const QString &settingIniPath, QByteArrayView section, QByteArrayView value);

// Integer text with clamping: an out-of-range number gives the nearest bound; text that is not
// an integer gives nullopt.
std::optional<qint64> parseInteger(QByteArrayView text);

} // namespace quillon
