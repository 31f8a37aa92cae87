#pragma once

// The built-in keys of the main window's commands: command name and shortcut text ("Shift+",
// "Ctrl+", "Alt+" and the key name, "Ins" for the Insert key). The one list of default keys; the
// shortcut-key customisation starts from it.
#include <QString>

#include <span>

namespace quillon {

struct DefaultKey {
    const char *command;
    const char *shortcut;
};

std::span<const DefaultKey> defaultKeys();
// The built-in shortcut text of a command, empty when it has none.
QString defaultKeyOf(const QString &command);

} // namespace quillon
