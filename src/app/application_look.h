#pragma once

class QCoreApplication;

namespace quillon {

// The toolkit's own texts (file, colour and font dialogs, standard buttons, its error texts) in
// Japanese, as the rest of the interface. True when a catalogue was found and installed.
bool InstallToolkitTranslations(QCoreApplication &app);

// The program's icon for every top-level window and document window.
void InstallApplicationIcon();

} // namespace quillon
