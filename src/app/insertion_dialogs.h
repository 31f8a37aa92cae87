#pragma once

// The dialogs of the boilerplate insertion on real widgets: the input box of a prompted field, the
// open and picture open dialogs, the colour dialog, the colour picker and the date dialog.
#include "assist/color_text.h"
#include "assist/insertion_prompts.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace quillon {

class Prompter;

// The picture open dialog's filter in the internal "label|patterns" form: every image format
// the program reads.
QString PictureDialogFilter();

class InsertionDialogs : public InsertionPrompts {
public:
    struct Sources {
        QWidget *parent = nullptr;
        QString dataFolder;
        Prompter *prompter = nullptr;
        std::function<QString()> dialogFilter;       // the open dialog's, internal form
        std::function<ColorTextStyle()> colorStyle;  // how the active document writes colours
        std::function<void(const QString &)> standardDateChosen;
    };

    explicit InsertionDialogs(Sources sources) : m_sources(std::move(sources)) {}

    std::optional<QString> askField(const QString &caption, const QString &prompt, const QString &value) override;
    std::optional<QString> chooseFile(FileDialog dialog) override;
    std::optional<Color> chooseColor() override;
    // No colour palette window exists yet: a colour dialog titled "ｶﾗｰ" stands in for it.
    QString pickColorText() override;
    std::optional<QString> askDate() override { return runDateDialog(); }

    // The date dialog; its "表示" text on OK, nullopt on Cancel.
    std::optional<QString> runDateDialog();

private:
    Sources m_sources;
};

} // namespace quillon
