#pragma once

// The defaults files of dialogs that keep their last values: "data/" + the form name in lower
// case + ".ini", one section per kept control, the key fixed by the control's kind. A dialog only
// declares which controls it keeps.
#include "settings/color.h"
#include "settings/ini_file.h"

#include <QStringList>

#include <span>

namespace quillon {

enum class KeptKind {
    Checked,    // "Checked": "1" / "0"
    Text,       // "Text"
    Items,      // "Items.Text": the items joined with the byte 0xFF
    ItemIndex,  // "ItemIndex"
    Position,   // "Position"
    Down,       // "Down": a toggle button's state
    BrushColor, // "Brush.Color"
};

QByteArrayView keyOf(KeptKind kind);

struct KeptControl {
    const char *name;
    KeptKind kind;
};

QString dialogDefaultsPath(const QString &dataFolder, const QString &formName);

class DialogDefaults {
public:
    DialogDefaults() = default;
    DialogDefaults(std::span<const KeptControl> controls, IniFile ini);

    // A missing file gives all fallbacks; an unreadable one too (with the reason in *error).
    static DialogDefaults load(const QString &dataFolder, const QString &formName,
                               std::span<const KeptControl> controls, QString *error = nullptr);
    // Read-modify-write of the declared controls' keys only.
    IoResult save(const QString &dataFolder, const QString &formName) const;

    bool has(QByteArrayView control) const;
    bool checked(QByteArrayView control, bool fallback = false) const;
    void setChecked(QByteArrayView control, bool on);
    QString text(QByteArrayView control, const QString &fallback = {}) const;
    void setText(QByteArrayView control, const QString &text);
    QStringList items(QByteArrayView control) const;
    void setItems(QByteArrayView control, const QStringList &items);
    int integer(QByteArrayView control, int fallback = 0) const; // ItemIndex, Position
    void setInteger(QByteArrayView control, int value);
    Color color(QByteArrayView control, Color fallback) const;
    void setColor(QByteArrayView control, Color c);

private:
    const KeptControl *find(QByteArrayView control) const;
    std::optional<QByteArray> raw(QByteArrayView control) const;
    void setRaw(QByteArrayView control, QByteArrayView value);

    std::span<const KeptControl> m_controls;
    IniFile m_ini;
};

} // namespace quillon
