#pragma once

// The dialogs an insertion may open, behind one interface so that insertions run headless in
// tests. The main window implements it with the real dialogs.
#include "settings/color.h"

#include <QString>

#include <optional>

namespace quillon {

class InsertionPrompts {
public:
    enum class FileDialog { Open, Picture };

    virtual ~InsertionPrompts() = default;
    // The input box of a prompted field; nullopt when cancelled.
    virtual std::optional<QString> askField(const QString &caption, const QString &prompt, const QString &value) = 0;
    // The open dialog (or the picture open dialog); the chosen file's absolute path.
    virtual std::optional<QString> chooseFile(FileDialog dialog) = 0;
    // The colour dialog.
    virtual std::optional<Color> chooseColor() = 0;
    // The colour picker window "ｶﾗｰ": its colour text, empty when closed without a choice.
    virtual QString pickColorText() = 0;
    // The date dialog with its result handed back instead of inserted; nullopt when cancelled.
    virtual std::optional<QString> askDate() = 0;
};

} // namespace quillon
