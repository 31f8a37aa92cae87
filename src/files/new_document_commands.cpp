#include "files/new_document_commands.h"

#include "windows/document_windows.h"
#include "files/file_commands.h"
#include "windows/file_images.h"
#include "windows/main_window_host.h"
#include "files/new_files_dialog.h"
#include "files/template_dialog.h"
#include "platform/busy_gate.h"
#include "settings/settings.h"

#include <QMainWindow>
#include <QMenu>

namespace quillon {

NewDocumentCommands::NewDocumentCommands(MainWindowHost &form, DocumentWindows &windows, FileCommands &files)
    : m_form(form), m_windows(windows), m_files(files), m_templates(form, windows, files)
{
    m_hooks.chooseNewFile = [this](const QList<NewFileEntry> &entries, const QList<int> &images, int preselected) {
        auto hold = BusyGate::instance().hold();
        TNewFiles dialog(entries, images, preselected, &m_form.mainWindow());
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
    };
    m_hooks.templateDialog = [this](bool newMode) {
        auto hold = BusyGate::instance().hold();
        TTemplate dialog(m_templates, newMode, &m_form.mainWindow());
        dialog.exec();
    };
    m_files.hooks().templateDialog = [this] { actTemplate(true); };
    registerActions();
    buildNewMenu();
}

NewDocumentCommands::~NewDocumentCommands()
{
    delete m_newMenu;
}

void NewDocumentCommands::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    QAction *byType = actions.add(QStringLiteral("actNewFileType"), QStringLiteral("作成ﾀｲﾌﾟを指定して新規作成(&M)"), 0);
    connect(byType, &QAction::triggered, this, [this] { actNewFileType(); });
    QAction *fromTemplate = actions.add(QStringLiteral("actTemplate"), QStringLiteral("ﾃﾝﾌﾟﾚｰﾄの読み込み(&T)"), 0);
    connect(fromTemplate, &QAction::triggered, this, [this] { actTemplate(); });

    // Right after actNew in the File menu.
    QMenu *file = m_form.menu(QStringLiteral("mnuFile"));
    QAction *newAction = actions.find(QStringLiteral("actNew"));
    if (!file || !newAction)
        return;
    const QList<QAction *> items = file->actions();
    const qsizetype at = items.indexOf(newAction);
    QAction *before = at >= 0 && at + 1 < items.size() ? items.at(at + 1) : nullptr;
    file->insertAction(before, byType);
    file->insertAction(before, fromTemplate);
}

void NewDocumentCommands::buildNewMenu()
{
    m_newMenu = new QMenu(QStringLiteral("新規作成"));
    m_newMenu->setObjectName(QStringLiteral("mnuNewFile"));
    m_newMenu->setToolTipsVisible(true);
    for (const NewMenuItem &item : NewMenuItems()) {
        const NewFileEntry entry = NewEntryOf(item.kind);
        QAction *action = m_newMenu->addAction(FileImageList::imlFiles().icon(NewKindImage(item.kind)), entry.caption);
        action->setObjectName(QString::fromLatin1(item.objectName));
        connect(action, &QAction::triggered, this, [this, entry] { create(entry); });
    }
}

void NewDocumentCommands::rebuildLanguageItems(const QStringList &languages)
{
    for (QAction *action : std::as_const(m_languageItems)) {
        m_newMenu->removeAction(action);
        delete action;
    }
    m_languageItems.clear();
    for (int i = 0; i < languages.size(); ++i) {
        const QString &name = languages.at(i);
        QAction *action = m_newMenu->addAction(FileImageList::imlFiles().icon(BuiltInImageCount + i), name);
        action->setToolTip(name);
        action->setStatusTip(name);
        const NewFileEntry entry{NewKind::Language, name, name};
        connect(action, &QAction::triggered, this, [this, entry] { create(entry); });
        m_languageItems.append(action);
    }
}

QStringList NewDocumentCommands::languages() const
{
    return m_windows.fileTypeRules().languageNames();
}

QList<int> NewDocumentCommands::imagesOf(const QList<NewFileEntry> &entries) const
{
    QList<int> images;
    int language = 0;
    for (const NewFileEntry &entry : entries)
        images.append(entry.kind == NewKind::Language ? BuiltInImageCount + language++ : NewKindImage(entry.kind));
    return images;
}

void NewDocumentCommands::actNewFileType()
{
    const QList<NewFileEntry> entries = NewFilesEntries(languages());
    const int preselected = PreselectedNewFilesEntry(entries, m_form.context().settings->cmbNewFileType);
    const int chosen = m_hooks.chooseNewFile(entries, imagesOf(entries), preselected);
    if (chosen >= 0 && chosen < entries.size())
        create(entries.at(chosen));
}

void NewDocumentCommands::actTemplate(bool newMode)
{
    m_hooks.templateDialog(newMode);
}

DocId NewDocumentCommands::create(const NewFileEntry &entry)
{
    switch (entry.kind) {
    case NewKind::Template:
        // Chosen as a way to make a new document, so the dialog opens as actNew opens it.
        actTemplate(true);
        return 0;
    case NewKind::FramePage:
    case NewKind::Separator:
        return 0;
    default:
        return m_files.CreateNewPage(entry.typeName);
    }
}

} // namespace quillon
