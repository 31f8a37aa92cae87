#pragma once

// The settings schema: one row per persisted control of the settings dialog. Each control is one
// section of setting.ini named after it; its kind fixes the key. The dialog's LoadSetting and
// SaveSetting and the main window's SetValue are all driven by this table.
#include "settings/settings.h"

#include <QByteArrayView>

#include <span>
#include <variant>

namespace quillon {

enum class ControlKind {
    CheckBox,        // "Checked": "1" or "0"
    RadioButton,     // "Checked"
    Edit,            // "Text"
    Combo,           // "Text"
    UpDown,          // "Position": a decimal integer
    Swatch,          // "Brush.Color": a colour
    FontColorButton, // "Font.Color": a colour
    CaptionButton,   // "Caption": "ON" / "OFF"
    Memo,            // "Lines.Text": lines joined with the byte 0xFF
    StyleLabel,      // "Font.Style": style bits
};

QByteArrayView keyOf(ControlKind kind);

// The Settings member a row fills, if the main window reads it. An int member behind a text kind
// means the text is read as an integer; a bool behind a caption means the caption "ON".
using SettingField = std::variant<std::monostate, bool Settings::*, int Settings::*, QString Settings::*,
                                  Color Settings::*, std::optional<QString> Settings::*>;

struct SettingDef {
    const char *section;
    ControlKind kind;
    // The stored form ("1", "64", "clGray", text). For memos a two-character "\n" stands for a line
    // break, as in the controls' hint texts.
    const char *dialogDefault;
    // The main window's default where it differs from the dialog's; nullptr when the same.
    const char *mainDefault = nullptr;
    SettingField field = {};
    int minimum = 0; // integer range; out-of-range values are clamped
    int maximum = 0;
    int maxBytes = 0; // a text cut to this many bytes when read; 0: no limit
    bool written = true; // false: read only, no control of the dialog writes it

    QByteArrayView key() const { return keyOf(kind); }
    QByteArrayView defaultFor(bool mainWindow) const
    {
        return (mainWindow && mainDefault) ? mainDefault : dialogDefault;
    }
};

std::span<const SettingDef> settingsSchema();
// The row of a section (names compare without regard to ASCII case), or nullptr.
const SettingDef *findSetting(QByteArrayView section);

} // namespace quillon
