#include "app/shell_steps.h"

#include "app/data_folder_upkeep.h"
#include "app/main_form.h"
#include "app/image_reader_check.h"
#include "app/image_reader_dialog.h"
#include "app/menu_font.h"
#include "windows/window_placement.h"
#include "platform/prompter.h"
#include "settings/ini_file.h"
#include "settings/settings_store.h"


namespace quillon {

void InstallShellSteps(TMainForm &form)
{
    Settings *settings = form.context().settings;
    const QString data = form.context().paths.dataFolder();
    Prompter &prompter = *form.context().prompter;

    form.createSteps().add(CreateStep::Cleanups, QStringLiteral("obsolete language files"),
                           [data, &prompter] { RemoveObsoleteLanguageFiles(data, prompter); });
    form.createSteps().add(CreateStep::ReadSettings, QStringLiteral("settings"), [data, settings, &form, &prompter] {
        QString error;
        *settings = SetValue(data, &error);
        if (!error.isEmpty())
            prompter.ask(PromptKind::Error, error, Answer::Ok);
        form.setRestoreOnNextStart(settings->chkRestore);
    });
    // Full-width captions as soon as the settings are known, and again after the main set-up, which
    // adds menus of its own.
    form.createSteps().add(CreateStep::ReadSettings, QStringLiteral("menu font"), [settings, &form] {
        if (settings->chkMenuFont_Zenkaku)
            SetMenuFont(form);
    });
    form.mainSetupSteps().add(MainSetupStep::MenuFont, QStringLiteral("menu font"), [settings, &form] {
        if (settings->chkMenuFont_Zenkaku)
            SetMenuFont(form);
    });
    form.createSteps().add(CreateStep::Placement, QStringLiteral("window placement"),
                           [data, &form] { RecoverWindow(form, data); });
    form.createSteps().add(CreateStep::LintMigration, QStringLiteral("lint path migration"), [data, &prompter] {
        const IoResult r = MigrateLintPath(data);
        if (!r)
            prompter.ask(PromptKind::Error, r.error, Answer::Ok);
    });
    form.createSteps().add(CreateStep::Initialize, QStringLiteral("Initialize"), [&form] { form.Initialize(); });

    form.mainSetupSteps().add(MainSetupStep::SusieCheck, QStringLiteral("image plug-in check"), [data, settings, &form] {
        if (!settings->chkSusieInstallCheck)
            return;
        const ImagePluginInfo builtIn = BuiltInImageReaders();
        if (!CheckInstallSusiePlugin({builtIn})) {
            RunSusieDialog(form.context().paths.programFolder(), data + QStringLiteral("setting.ini"), &form);
        }
    });

    form.finalSteps().add(FinalStep::SaveWindow, QStringLiteral("window placement"),
                          [data, &form] { SaveWindow(form, data); });
}

} // namespace quillon
