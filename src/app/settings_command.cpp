#include "app/settings_command.h"

#include "app/main_form.h"
#include "app/main_settings_applier.h"
#include "app/menu_icons.h"
#include "settings_dialog/setting_dialog.h"

#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace quillon {

void InstallSettingsCommand(TMainForm &form, DocumentWindows &windows, std::function<void(bool, int)> autoSave,
                            std::function<QString()> newHtmlDocument)
{
    auto applier = std::make_shared<MainSettingsApplier>(form, windows);
    applier->autoSave = std::move(autoSave);
    applier->newHtmlDocument = std::move(newHtmlDocument);
    form.mainSetupSteps().add(MainSetupStep::MenuImages, QStringLiteral("menu icons"), [&form] {
        ShowMenuIcons(*form.menuBar(), !form.context().settings->chkMenuIcon);
    });
    QAction *action = form.actions().add(QStringLiteral("actSetting"), QStringLiteral("詳細設定(&O)"), 0);
    QObject::connect(action, &QAction::triggered, &form, [&form, applier] {
        TSetting::execute(form.context().paths.dataFolder(), *applier, &form);
    });
    if (QMenu *tools = form.menu(QStringLiteral("mnuTool")))
        tools->addAction(action);
}

} // namespace quillon
