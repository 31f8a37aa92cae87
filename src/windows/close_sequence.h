#pragma once

// Closing document windows: the lint question, the save question with its save, the clean-up of a
// closed window, and close-all over a snapshot of the windows.
#include "windows/document_registry.h"

#include <QHash>
#include <QObject>

namespace quillon {

class DocumentWindows;
class MainWindowHost;
class TMDIChild;

class CloseSequence : public QObject {
    Q_OBJECT
public:
    CloseSequence(MainWindowHost &form, DocumentWindows &windows);

    // The window's closeQuery: false keeps it open (and stops a running close-all).
    bool closeQuery(TMDIChild &child);
    // The window has closed: its preview file goes, the registry forgets it.
    void closed(TMDIChild &child);
    // Closes the window without questions.
    void forceClose(DocId doc);
    // actWindowCloseAll / actWindowCloseNoActive: true when every window asked agreed to close.
    bool closeAll(bool keepActive = false);
    bool closeAllRunning() const { return m_closeAllRunning; }

private:
    bool saveOnClose(TMDIChild &child);
    void registerActions();

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    bool m_closeAllRunning = false;
    QHash<DocId, bool> m_forceClose;
    struct Closing {
        QString name;
        bool isNew;
    };
    QHash<DocId, Closing> m_closing;
};

} // namespace quillon
