/*
 * Builds the document side of the main window and wires its parts through hook callbacks: the
 * window registry, file opening, recent files, file commands, new documents, auto-save and file
 * watching. For example, every route that opens, saves or closes a path ends in the same
 * recent-list update. The constructor then adds the File toolbar and Window menu entries. It also
 * registers steps in the form's create, main-setup and final step lists. Those steps run later and
 * read the settings when they run, since the settings are captured by reference.
 */
#include "app/document_shell.h"

#include "files/dialog_filter.h"
#include "windows/file_images.h"
#include "windows/file_tab_bar.h"
#include "app/main_form.h"
#include "files/restore_list.h"
#include "files/session_state.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/user_languages.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace quillon {

// Members are built in header declaration order, which this list follows; each one takes
// references only to members declared earlier, e.g. m_files gets m_windows, m_opener and
// m_choices. m_autoSave starts with empty hooks that are filled in below.
DocumentShell::DocumentShell(TMainForm &form)
    : m_form(form)
    , m_windows(form)
    , m_commands(form)
    , m_opener(m_windows, *form.context().prompter, *form.context().settings)
    , m_recent(form.context().paths.dataFolder(), *form.context().settings, *form.context().prompter, m_windows)
    , m_files(form, m_windows, m_opener, m_choices)
    , m_newDocuments(form, m_windows, m_files)
    , m_autoSave(BusyGate::instance(), {})
    , m_watch(form, m_windows)
{
    // These point into this object, so they stay valid only as long as this shell lives.
    form.setDocumentRegistry(&m_windows);
    form.setDocumentOpener(&m_opener);
    m_windows.hooks().encodingChoices = [this] { return m_choices.state(); };
    // One callback is shared by the registry, opener, file commands and exit hooks, so all of them
    // update the recent list the same way.
    auto recent = [this](const QString &path) { m_recent.recent(path); };
    m_windows.hooks().recent = recent;
    m_opener.hooks().recent = recent;
    m_opener.hooks().dialogFilter = [this] { return dialogFilter(); };
    m_files.hooks().recent = recent;
    // Each document read by the file commands is recorded by the watcher.
    m_files.hooks().fileRead = [this](DocId doc) { m_watch.record(doc); };
    m_files.hooks().openStart = [this] { return m_recent.lastFile(); };
    m_recent.setOpener(&m_opener);
    form.exitHooks().recent = recent;
    // A failure to write the restore list is only reported with an error prompt.
    form.exitHooks().writeRestore = [this] {
        const QString file = m_form.context().paths.dataFolder() + QString::fromLatin1(RestoreFileName);
        if (const IoResult r = WriteRestore(m_windows, file); !r)
            m_form.context().prompter->ask(PromptKind::Error, r.error, Answer::Ok);
    };
    AutoSave::Hooks autoHooks;
    // Auto-save does nothing when no document is open, and it saves through the file commands.
    autoHooks.hasDocuments = [this] { return !m_windows.documents().isEmpty(); };
    autoHooks.saveAll = [this] { m_files.actSaveAll(true); };
    autoHooks.note = [this](const QString &text) { m_form.context().notes->FTPNews(text); };
    m_autoSave.setHooks(std::move(autoHooks));
    buildMenus();
    installSteps();
}

QString DocumentShell::dialogFilter() const
{
    // The qualified name calls the free function, not this class's member of the same name, which
    // would otherwise hide it.
    return quillon::SetDialogFilter(m_windows.fileTypeRules());
}

void DocumentShell::SetDialogFilter()
{
    // The file types are reloaded first, because the language names, tab images and New items
    // below all come from the reloaded rules.
    m_windows.reloadFileTypes();
    const QStringList names = m_windows.fileTypeRules().languageNames();
    FileImageList::imlFiles().rebuildLanguageImages(languageFolder(m_form.context().paths.dataFolder()), names);
    m_windows.tabs().refreshImages();
    m_newDocuments.rebuildLanguageItems(names);
    m_recent.recent(QStringLiteral("?"));
}

void DocumentShell::buildMenus()
{
    auto *bar = m_form.addToolBar(QStringLiteral("ﾌｧｲﾙ"));
    bar->setObjectName(QStringLiteral("tbtFile"));
    // Names not in the registry are skipped, so the toolbar holds only the actions that were
    // found.
    for (const char *name : {"actNew", "actOpen", "actSave", "actSaveAll"})
        if (QAction *action = m_form.actions().find(QString::fromLatin1(name)))
            bar->addAction(action);
    // The cast yields null when the action is missing or the toolbar made no button for it, and
    // then the menu setup is skipped.
    if (auto *open = qobject_cast<QToolButton *>(bar->widgetForAction(m_form.actions().find(QStringLiteral("actOpen"))))) {
        open->setObjectName(QStringLiteral("btnOpen"));
        open->setMenu(m_recent.menu());
        // With MenuButtonPopup, the main part of the button still triggers the action, and the
        // arrow opens the attached menu.
        open->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (auto *create = qobject_cast<QToolButton *>(bar->widgetForAction(m_form.actions().find(QStringLiteral("actNew"))))) {
        create->setObjectName(QStringLiteral("btnNew"));
        create->setMenu(m_newDocuments.newMenu());
        create->setPopupMode(QToolButton::MenuButtonPopup);
    }

    ActionRegistry &actions = m_form.actions();
    // An empty name adds a separator; any other name is added only if it is registered, and
    // unknown names are dropped silently.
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
        // The tab-style submenu is appended at the end of the Window menu, after the tab-move
        // actions.
        QMenu *tabs = window->addMenu(QStringLiteral("ﾀﾌﾞ(&B)"));
        tabs->setObjectName(QStringLiteral("mnuTabStyle"));
        addAll(tabs, {"actTabstyle_TAB", "actTabstyle_BUTTON", "actTabstyle_FLATBUTTON", "", "actTabIcon"});
    }
}

void DocumentShell::installSteps()
{
    const QString mainIni = m_form.context().paths.dataFolder() + QString::fromLatin1(MainIniName);
    // If loading fails, the form's property store keeps its previous contents and an error is
    // shown; the tab settings are loaded from the store either way.
    m_form.createSteps().add(CreateStep::MainIni, QStringLiteral("main.ini"), [this, mainIni] {
        m_windows.settingsChanged();
        QString error;
        if (auto store = PropertyStore::load(mainIni, &error))
            m_form.mainProps() = std::move(*store);
        else
            m_form.context().prompter->ask(PromptKind::Error, error, Answer::Ok);
        m_windows.loadTabProps(m_form.mainProps());
    });
    // The tab settings are written into the store before it is saved, so main.ini holds the
    // current tab style.
    m_form.finalSteps().add(FinalStep::MainIni, QStringLiteral("main.ini"), [this, mainIni] {
        m_windows.saveTabProps(m_form.mainProps());
        if (const IoResult r = m_form.mainProps().save(mainIni); !r)
            m_form.context().prompter->ask(PromptKind::Error, r.error, Answer::Ok);
    });
    const QString data = m_form.context().paths.dataFolder();
    const Settings &settings = *m_form.context().settings;
    m_form.createSteps().add(CreateStep::DialogFilters, QStringLiteral("dialog filter"), [this] { SetDialogFilter(); });
    // The restore setting is read when the step runs, not when it is registered.
    m_form.mainSetupSteps().add(MainSetupStep::Restore, QStringLiteral("restore"), [this, data, &settings] {
        if (settings.chkRestore)
            ReopenRestored(m_form, m_windows, m_opener, data + QString::fromLatin1(RestoreFileName));
    });
    m_form.mainSetupSteps().add(MainSetupStep::AutoSave, QStringLiteral("auto-save"),
                                [this, &settings] { m_autoSave.configure(settings.chkAutoSaveFunc, settings.updAutoSave); });
    // The cabinet is loaded only when restore and cursor memory are both on, the same pair of
    // settings that saving checks below.
    m_form.mainSetupSteps().add(MainSetupStep::Cabinet, QStringLiteral("cabinet"), [this, data, &settings] {
        if (settings.chkRestore && settings.chkMemoryCursorPos)
            LoadCabinet(m_windows, data + QString::fromLatin1(CabinetFileName));
    });
    m_form.finalSteps().add(FinalStep::SaveCabinet, QStringLiteral("cabinet"), [this, data, &settings] {
        // Saving is also skipped when MDICheck() is false.
        if (!(settings.chkRestore && settings.chkMemoryCursorPos) || !m_windows.MDICheck())
            return;
        m_form.context().notes->FTPNews(QStringLiteral("栞・ｶｰｿﾙ情報を記憶しています..."));
        if (const IoResult r = SaveCabinet(m_windows, data + QString::fromLatin1(CabinetFileName)); !r)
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
