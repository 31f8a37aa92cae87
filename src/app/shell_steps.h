#pragma once

namespace quillon {

class TMainForm;

// Adds the application shell's own start-up and exit steps to the main window.
void InstallShellSteps(TMainForm &form);

} // namespace quillon
