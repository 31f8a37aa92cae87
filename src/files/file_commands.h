#pragma once

// The File menu's commands: open, new, save, save as, save all, save all and exit, re-read.
// Saving goes through SaveCode with the unmappable-character question; every failure is shown
// and leaves the document open and modified.
#include "windows/document_registry.h"
#include "files/export_file.h"
#include "files/html_skeleton.h"
#include "files/save_code.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillon {

class DocumentWindows;
class EncodingChoices;
class FileOpener;
class MainWindowHost;
class TMDIChild;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // Dialogs and outside services; each has a working default.
    struct Hooks {
        std::function<QStringList()> askOpenNames;                                   // the open dialog
        std::function<std::optional<QString>(const QString &proposed)> askSaveName;  // the save dialog
        std::function<SkeletonFlags()> skeletonFlags;                                 // the active document type
        std::function<void(const QString &)> recent;
        std::function<void()> templateDialog;                                         // actNew with chkAutoTemplate
        std::function<void(DocId)> fileRead;                                          // after a re-read
        std::function<QString()> openStart;                                           // chkLastFileDir's file
        // The export dialog; choose applies a radio choice to the main window at once.
        std::function<ExportRequest(const QString &path, const ExportChoices &initial,
                                    const std::function<void(const ExportChoices &)> &choose)>
            exportDialog;
    };

    struct SaveAllOutcome {
        bool cancelled = false;
        QStringList failed;   // names that could not be written
        bool skipped = false; // a new document was left unsaved
    };

    FileCommands(MainWindowHost &form, DocumentWindows &windows, FileOpener &opener, EncodingChoices &choices);
    Hooks &hooks() { return m_hooks; }

    void actOpen();
    DocId CreateNewPage(const QString &typeName);
    // The text New gives an HTML document while the user has set none: the skeleton of the
    // active document type in the encoding new documents get.
    QByteArray generatedHtmlDocument() const;
    // A new document of the type holding text as it is (a template's text).
    DocId CreateNewPage(const QString &typeName, const QByteArray &text);
    void actNew();
    bool actSave();
    bool saveAs(DocId doc);
    // automatic: an auto-save tick. It asks about a never-saved document once per session and
    // reports a failing document once until one of its saves succeeds, so ticks never nag.
    SaveAllOutcome actSaveAll(bool automatic = false);
    bool actSaveAllClose();
    void actFileReload();
    // Saves the active document with the export choices; the main window's choices come back
    // afterwards whatever happens.
    bool actExport();

    // The save name a new document's type proposes ("newfile.html"), empty for other types.
    static QString proposedNewName(const QString &fileType);
    // The question about characters the target encoding cannot hold, asked through the Prompter.
    AskUnmappable unmappableQuestion() const;

private:
    void registerActions();
    void buildMenu();
    void installSaveCode();
    void reportFailure(const QString &name, const SaveResult &result);
    bool isReadOnly(DocId doc) const;
    // The file of the active document; empty for a new document or none.
    QString activeSavedPath() const;
    bool exportTo(TMDIChild &c, const QString &target);
    // Before writing doc to target: another window holding target is closed first, after asking.
    bool releasePath(DocId doc, const QString &target);

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    FileOpener &m_opener;
    EncodingChoices &m_choices;
    Hooks m_hooks;
    QSet<DocId> m_autoAsked;   // new documents already asked about by auto-save
    QSet<DocId> m_failedSaves; // documents whose last save failed and was reported
};

} // namespace quillon
