#pragma once

// Moves values between the settings dialog's controls and the schema rows. A control is found by
// its object name, which is its row's section; the row's kind says which property it holds. Rows
// with no control in the dialog keep the value they were read with.
#include "settings/settings_store.h"

class QWidget;

namespace quillon {

// The control of a row when it exists and is of a widget type that kind can hold; else nullptr.
QWidget *controlOf(const QWidget &root, const SettingDef &def);

void showValues(QWidget &root, const SettingValues &values);
SettingValues readValues(const QWidget &root, SettingValues base);

} // namespace quillon
