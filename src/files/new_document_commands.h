#pragma once

// New documents beyond actNew: the New sub-menu of btnNew (seven fixed kinds, then one item per
// registered language), actNewFileType with its dialog TNewFiles, and actTemplate with the
// template dialog TTemplate, which actNew also opens when chkAutoTemplate is on.
#include "windows/document_registry.h"
#include "files/new_document_kinds.h"
#include "files/template_commands.h"

#include <QObject>

#include <functional>

class QMenu;

namespace quillon {

class DocumentWindows;
class FileCommands;
class MainWindowHost;

class NewDocumentCommands : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // TNewFiles: the chosen entry's index, -1 when cancelled.
        std::function<int(const QList<NewFileEntry> &, const QList<int> &images, int preselected)> chooseNewFile;
        // TTemplate, newMode when opened by actNew.
        std::function<void(bool newMode)> templateDialog;
    };

    NewDocumentCommands(MainWindowHost &form, DocumentWindows &windows, FileCommands &files);
    ~NewDocumentCommands() override;
    Hooks &hooks() { return m_hooks; }

    // The drop-down menu of btnNew.
    QMenu *newMenu() const { return m_newMenu; }
    // Replaces the language items of the New sub-menu.
    void rebuildLanguageItems(const QStringList &languages);

    void actNewFileType();
    void actTemplate(bool newMode = false);
    // Makes what an entry names: a document by type, the template dialog for the template entry.
    // Returns the new document, 0 for entries that make none.
    DocId create(const NewFileEntry &entry);

    TemplateCommands &templates() { return m_templates; }

private:
    void registerActions();
    void buildNewMenu();
    QStringList languages() const;
    QList<int> imagesOf(const QList<NewFileEntry> &entries) const;

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    FileCommands &m_files;
    TemplateCommands m_templates;
    Hooks m_hooks;
    QMenu *m_newMenu = nullptr;
    QList<QAction *> m_languageItems;
};

} // namespace quillon
