#include "settings_dialog/setting_controls.h"

#include "settings/data_file.h"
#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/style_label.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace quillon {

namespace {

const QByteArray NotSet(1, SubFieldSep); // a memo that holds no text of the user's

template <typename T>
T *as(QWidget *w)
{
    return qobject_cast<T *>(w);
}

} // namespace

QWidget *controlOf(const QWidget &root, const SettingDef &def)
{
    auto *w = root.findChild<QWidget *>(QString::fromLatin1(def.section));
    if (!w)
        return nullptr;
    switch (def.kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::CaptionButton:
        return as<QAbstractButton>(w) ? w : nullptr;
    case ControlKind::Edit:
        return as<QLineEdit>(w) ? w : nullptr;
    case ControlKind::Combo:
        return as<QComboBox>(w) ? w : nullptr;
    case ControlKind::UpDown:
        return as<QSpinBox>(w) ? w : nullptr;
    case ControlKind::Swatch:
    case ControlKind::FontColorButton:
        return as<ColourSwatch>(w) ? w : nullptr;
    case ControlKind::Memo:
        return as<QPlainTextEdit>(w) ? w : nullptr;
    case ControlKind::StyleLabel:
        return as<StyleLabel>(w) ? w : nullptr;
    }
    return nullptr;
}

void showValues(QWidget &root, const SettingValues &values)
{
    for (const SettingDef &def : settingsSchema()) {
        QWidget *w = controlOf(root, def);
        if (!w)
            continue;
        const QByteArrayView section = def.section;
        switch (def.kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            as<QAbstractButton>(w)->setChecked(values.checked(section));
            break;
        case ControlKind::CaptionButton:
            as<QAbstractButton>(w)->setText(values.text(section));
            break;
        case ControlKind::Edit:
            as<QLineEdit>(w)->setText(values.text(section));
            break;
        case ControlKind::Combo: {
            auto *combo = as<QComboBox>(w);
            const QString text = values.text(section);
            const int index = combo->findText(text);
            if (index >= 0)
                combo->setCurrentIndex(index);
            else if (combo->isEditable())
                combo->setEditText(text);
            break;
        }
        case ControlKind::UpDown: {
            auto *spin = as<QSpinBox>(w);
            if (def.minimum < def.maximum)
                spin->setRange(def.minimum, def.maximum);
            spin->setValue(values.position(section));
            break;
        }
        case ControlKind::Swatch:
        case ControlKind::FontColorButton: {
            auto *swatch = as<ColourSwatch>(w);
            swatch->setDefaultColor(colorFromString(dialogDefault(def), Color{}));
            swatch->setColor(values.color(section));
            break;
        }
        case ControlKind::Memo:
            as<QPlainTextEdit>(w)->setPlainText(
                values.stored(section) == NotSet ? QString() : values.text(section).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            break;
        case ControlKind::StyleLabel:
            as<StyleLabel>(w)->setFontStyle(values.fontStyle(section));
            break;
        }
    }
}

SettingValues readValues(const QWidget &root, SettingValues values)
{
    for (const SettingDef &def : settingsSchema()) {
        QWidget *w = controlOf(root, def);
        if (!w)
            continue;
        const QByteArrayView section = def.section;
        switch (def.kind) {
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            values.setChecked(section, as<QAbstractButton>(w)->isChecked());
            break;
        case ControlKind::CaptionButton:
            values.setText(section, as<QAbstractButton>(w)->text());
            break;
        case ControlKind::Edit:
            values.setText(section, as<QLineEdit>(w)->text());
            break;
        case ControlKind::Combo:
            values.setText(section, as<QComboBox>(w)->currentText());
            break;
        case ControlKind::UpDown:
            values.setPosition(section, as<QSpinBox>(w)->value());
            break;
        case ControlKind::Swatch:
        case ControlKind::FontColorButton:
            values.setColor(section, as<ColourSwatch>(w)->color());
            break;
        case ControlKind::Memo: {
            const QString text = as<QPlainTextEdit>(w)->toPlainText();
            // An untouched empty memo keeps "not set" rather than becoming an empty text.
            if (!(text.isEmpty() && values.stored(section) == NotSet))
                values.setText(section, text);
            break;
        }
        case ControlKind::StyleLabel:
            values.setFontStyle(section, as<StyleLabel>(w)->fontStyle());
            break;
        }
    }
    return values;
}

} // namespace quillon
