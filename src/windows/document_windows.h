#pragma once

// The open documents: one TMDIChild per document in the main window's MDI area, one tab per
// document in Files1, and the open-file list in tab order. Documents are addressed by handle; a
// file is identified by its canonical path and a new document by its flag. This class is the
// registry and creates and activates windows; the tabs, the status bar and the close sequence are
// its parts (DocumentTabs, DocumentStatus, CloseSequence). Saving is the saveCode hook's job.
#include "windows/close_sequence.h"
#include "windows/document_colouring.h"
#include "windows/document_mode.h"
#include "windows/document_registry.h"
#include "windows/document_status.h"
#include "windows/document_tabs.h"
#include "windows/file_type.h"
#include "windows/preview_files.h"
#include "windows/status_view.h"
#include "encoding/encoding_choices.h"
#include "encoding/text_codec.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QMdiSubWindow;

namespace quillon {

class Editor;
class FileTabBar;
class PropertyStore;
class MainWindowHost;
class TMDIChild;

class DocumentWindows : public QObject, public DocumentRegistry {
    Q_OBJECT
public:
    // What later features plug in. Each has a working default.
    struct Hooks {
        // SaveCode: writes the document to path. The file commands install it; without it nothing
        // can be saved.
        std::function<SaveResult(TMDIChild &, const QString &path)> saveCode;
        // The save dialog for a new document; nullopt when cancelled. Default: a file dialog.
        std::function<std::optional<QString>(TMDIChild &)> askSaveName;
        std::function<void(const QString &path)> recent;
        // The name of the active document type for the caption "Quillon : " + name.
        std::function<QString()> documentTypeName;
        // Whether the document's lint run is active, and stopping it.
        std::function<bool(DocId)> lintRunning;
        std::function<void(DocId)> stopLint;
        // Runs when another document becomes active (preview synchronisation, document type).
        std::function<void(DocId)> followActive;
        std::function<EncodingChoiceState()> encodingChoices;
        CheckersInstalled checkers;
    };

    explicit DocumentWindows(MainWindowHost &form, QObject *parent = nullptr);
    ~DocumentWindows() override;

    Hooks &hooks() { return m_hooks; }
    FileTabBar &tabs() const { return m_tabParts.bar(); }
    PreviewFiles &previewFiles() { return m_previews; }
    DocumentColouring &colouring() { return m_colouring; }
    // Tab style and tab images from and to main.ini, with their actions' check marks.
    void loadTabProps(const PropertyStore &store) { m_tabParts.loadProps(store); }
    void saveTabProps(PropertyStore &store) const { m_tabParts.saveProps(store); }
    // Re-reads the registered languages and the extension settings.
    void reloadFileTypes();
    // After the settings were read or changed.
    void settingsChanged();
    const FileTypeRules &fileTypeRules() const { return m_rules; }

    // CreateMDIChild: a window for a file (read and decoded here) or for a path that does not exist
    // yet (an empty document that saves there). Returns 0 and the reason when the file cannot be read.
    DocId CreateMDIChild(const QString &path, QString *error = nullptr);
    // The same with text already decoded.
    DocId CreateMDIChild(const QString &path, const DecodedText &text);
    // A never-saved document "Nontitle<n> >> [ typeName ]" with the codes of the current choices.
    DocId CreateNewDocument(const QString &typeName, const QByteArray &text = {});

    // The open document of a path (a file reached through a link is the same file), or 0. A new
    // document is found by its name.
    DocId find(const QString &path) const;
    TMDIChild *child(DocId doc) const;
    TMDIChild *activeChild() const;
    DocId activeDocument() const;
    // The open-file list: full paths (names of new documents) in tab order.
    QStringList openFileList() const;

    // MDIFocus: brings the document of path (with or without the preview mark) to the front.
    bool MDIFocus(const QString &path);
    // MDIWindowClose: closes it, with the usual questions.
    bool MDIWindowClose(const QString &path);
    // Index of the window in stacking order (0 the active one), or -1.
    int GetMDINumber(const QString &path) const;
    // The windows in stacking order, the active one first.
    QList<TMDIChild *> windowsByStacking() const;

    // AEd: the active editor, none when no document or only a preview is active.
    Editor *AEd() const;
    // MDICheck: a document is active and not in preview.
    bool MDICheck() const;

    void EditorMode();
    DocumentMode mode() const { return m_mode; }
    void StatusView() { m_status.StatusView(); }
    // All status panels of the document when it is the active one (after its codes changed).
    void refreshStatus(DocId doc);
    int GetTabNum(int x) const;
    void BeginSplit();
    bool CheckWindowSplit() const;

    // actWindowCloseAll / actWindowCloseNoActive: true when every window asked agreed to close.
    bool closeAll(bool keepActive = false) { return m_closeSequence.closeAll(keepActive); }
    bool closeAllRunning() const { return m_closeSequence.closeAllRunning(); }

    // actTabLeft / actTabRight: swap the remembered (else the active) tab with its neighbour.
    void swapTab(int direction) { m_tabParts.swapTab(direction); }
    // actTabMoveLeft / actTabMoveRight: activate the previous / next document, wrapping round.
    void moveFocus(int direction) { m_tabParts.moveFocus(direction); }
    // Panel 2 counts characters instead of bytes.
    bool countingCharacters() const { return m_status.countingCharacters(); }
    void setCountingCharacters(bool on) { m_status.setCountingCharacters(on); }
    InputMode inputMode() const { return m_status.inputMode(); }
    void setInputMode(InputMode mode) { m_status.setInputMode(mode); }

    // A document opened read-only: its editors refuse edits, its tab carries a mark, the status bar
    // says so, and a keystroke into it leaves a status note (document_read_only.cpp).
    void setReadOnly(DocId doc, bool readOnly);

    // For the parts: a window is being built (its notices wait), a tab moved, a window closed.
    bool creating() const { return m_creating; }
    void moveInOrder(int from, int to);
    void forget(TMDIChild &child);

    // DocumentRegistry, for the exit sequence and later features.
    QList<DocId> documents() const override { return m_order; }
    QString name(DocId doc) const override;
    bool isNew(DocId doc) const override;
    bool isModified(DocId doc) const override;
    void setModified(DocId doc, bool modified) override;
    void focus(DocId doc) override;
    SaveResult save(DocId doc, const QString &path) override;
    std::optional<QString> askSaveName(DocId doc) override;
    void close(DocId doc) override;
    void deletePreviewFile(DocId doc) override;

signals:
    void documentOpened(quillon::DocId doc);
    void documentClosed(quillon::DocId doc);
    void activeDocumentChanged(quillon::DocId doc);

private:
    // load, when given, fills the new editor and gives the codes in place of text.
    DocId addWindow(const QString &identity, bool isNew, const DecodedText &text,
                    const std::function<DecodedText(Editor &)> &load = {});
    void onActivate(QMdiSubWindow *window);
    void applyMode(DocumentMode mode, TMDIChild *child);
    void wireEditor(TMDIChild *child, Editor *editor);
    void wireReadOnlyNote(Editor *editor);
    void applyWrap(Editor &editor);
    void registerActions();
    static QString canonical(const QString &path);

    MainWindowHost &m_form;
    Hooks m_hooks;
    FileTypeRules m_rules;
    DocumentColouring m_colouring;
    PreviewFiles m_previews;
    QList<DocId> m_order;
    QHash<DocId, QPointer<TMDIChild>> m_windows;
    DocId m_nextId = 1;
    int m_nextNewNumber = 1;
    DocumentMode m_mode = DocumentMode::Text;
    bool m_creating = false;
    // The parts last: they register their commands and connect to the window while it is built.
    DocumentTabs m_tabParts;
    DocumentStatus m_status;
    CloseSequence m_closeSequence;
};

} // namespace quillon
