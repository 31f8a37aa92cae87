#pragma once

#include <functional>

namespace quillon {

class DocumentWindows;
class TMainForm;

// The command "詳細設定(&O)" (actSetting): runs the settings dialog and applies a confirmed one to
// the running program. autoSave receives the new auto-save switch and interval.
void InstallSettingsCommand(TMainForm &form, DocumentWindows &windows,
                            std::function<void(bool on, int intervalMs)> autoSave = {});

} // namespace quillon
