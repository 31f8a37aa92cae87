#pragma once

#include <QString>

#include <functional>

namespace quillon {

class DocumentWindows;
class TMainForm;

// The command "詳細設定(&O)" (actSetting): runs the settings dialog and applies a confirmed one to
// the running program. autoSave receives the new auto-save switch and interval; newHtmlDocument
// gives the generated text of a new HTML document, which the template memo shows while none is set.
// The menu icons follow chkMenuIcon from the main set-up on.
void InstallSettingsCommand(TMainForm &form, DocumentWindows &windows,
                            std::function<void(bool on, int intervalMs)> autoSave = {},
                            std::function<QString()> newHtmlDocument = {});

} // namespace quillon
