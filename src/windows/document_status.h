#pragma once

// The status bar of the active document: caret, size, modified mark, input mode, encoding and
// line end; the preview size while a preview is shown; clicks on the panels.
#include "windows/status_view.h"

#include <QObject>

namespace quillon {

class DocumentWindows;
class MainWindowHost;
class TMDIChild;

class DocumentStatus : public QObject {
    Q_OBJECT
public:
    DocumentStatus(MainWindowHost &form, DocumentWindows &windows);

    // StatusView: panels 1 to 3 of the active editor.
    void StatusView();
    // Every panel of a document that became active in edit view.
    void showDocument(TMDIChild &child);
    // browseversion: the panels of a document whose preview is shown.
    void showPreview(TMDIChild &child);
    // After an edit, a caret move or a change of the modified state of a window.
    void editorStateChanged(TMDIChild *child);
    void selectionChanged(TMDIChild *child);
    // Save, undo, redo, cut and copy as the document's editor allows, after any wholesale change of
    // the actions (a switch of document, a mode or level change).
    void applyDocumentActions(TMDIChild &child);

    // Panel 2 counts characters instead of bytes.
    bool countingCharacters() const { return m_countCharacters; }
    void setCountingCharacters(bool on);
    InputMode inputMode() const { return m_inputMode; }
    // Panel 5 and the check mark of actSpecialCharMode follow.
    void setInputMode(InputMode mode);
    // After the settings were read or changed.
    void settingsChanged();

private:
    void onPanelClicked(int panel);

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    bool m_countCharacters = false;
    InputMode m_inputMode = InputMode::Half;
};

} // namespace quillon
