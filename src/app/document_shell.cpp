#include "app/document_shell.h"

#include "app/main_form.h"
#include "platform/prompter.h"

#include <QMenu>

namespace quillon {

DocumentShell::DocumentShell(TMainForm &form)
    : m_form(form)
    , m_windows(form)
    , m_commands(form)
    , m_opener(m_windows, *form.context().prompter)
{
    form.setDocumentRegistry(&m_windows);
    form.setDocumentOpener(&m_opener);
    buildMenus();
    installSteps();
}

void DocumentShell::buildMenus()
{
    ActionRegistry &actions = m_form.actions();
    auto addAll = [&](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!*name)
                menu->addSeparator();
            else if (QAction *action = actions.find(QString::fromLatin1(name)))
                menu->addAction(action);
        }
    };
    if (QMenu *window = m_form.menu(QStringLiteral("mnuWindow"))) {
        addAll(window, {"actWindowClose", "actWindowCloseAll", "actWindowCloseNoActive", "", "actEditorSplitter", "",
                        "actWindowCascade", "actWindowHorizon", "actWindowVertical", "actWindowMinimized",
                        "actArrangeIcon", "", "actFullScreen", "actWindowHMax", "actWindowWMax",
                        "actWindowSizeCustom", "", "actTabMoveLeft", "actTabMoveRight", "actTabLeft", "actTabRight"});
        QMenu *tabs = window->addMenu(QStringLiteral("ﾀﾌﾞ(&B)"));
        tabs->setObjectName(QStringLiteral("mnuTabStyle"));
        addAll(tabs, {"actTabstyle_TAB", "actTabstyle_BUTTON", "actTabstyle_FLATBUTTON", "", "actTabIcon"});
    }
    actions.find(QStringLiteral("actWindowClose"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    actions.find(QStringLiteral("actTabMoveLeft"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Tab")));
    actions.find(QStringLiteral("actTabMoveRight"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Tab")));
    for (QAction *action : actions.actions())
        if (!action->shortcut().isEmpty())
            m_form.addAction(action);
}

void DocumentShell::installSteps()
{
    const QString mainIni = m_form.context().paths.dataFolder() + QString::fromLatin1(MainIniName);
    m_form.createSteps().add(CreateStep::MainIni, QStringLiteral("main.ini"), [this, mainIni] {
        m_windows.settingsChanged();
        QString error;
        if (auto store = PropertyStore::load(mainIni, &error))
            m_form.mainProps() = std::move(*store);
        else
            m_form.context().prompter->ask(PromptKind::Error, error, Answer::Ok);
        m_windows.loadTabProps(m_form.mainProps());
    });
    m_form.finalSteps().add(FinalStep::MainIni, QStringLiteral("main.ini"), [this, mainIni] {
        m_windows.saveTabProps(m_form.mainProps());
        if (const IoResult r = m_form.mainProps().save(mainIni); !r)
            m_form.context().prompter->ask(PromptKind::Error, r.error, Answer::Ok);
    });
    m_form.finalSteps().add(FinalStep::TempFiles, QStringLiteral("preview files"),
                            [this] { m_windows.previewFiles().removeAll(); });
    m_form.finalSteps().add(FinalStep::EndSplit, QStringLiteral("end the split"), [this] {
        if (m_windows.CheckWindowSplit())
            m_windows.BeginSplit();
    });
}

} // namespace quillon
