#pragma once

// The tab bar Files1 kept in step with the open documents: selecting, moving and closing by tab,
// the tab menu, the tab commands, the tab style and images kept in main.ini.
#include "windows/document_registry.h"

#include <QObject>

class QPoint;

namespace quillon {

class DocumentWindows;
class FileTabBar;
class MainWindowHost;
class PropertyStore;
class TMDIChild;

class DocumentTabs : public QObject {
    Q_OBJECT
public:
    DocumentTabs(MainWindowHost &form, DocumentWindows &windows);

    FileTabBar &bar() const { return m_tabs; }
    void loadProps(const PropertyStore &store);
    void saveProps(PropertyStore &store) const;

    // actTabLeft / actTabRight: swap the remembered (else the active) tab with its neighbour.
    void swapTab(int direction);
    // actTabMoveLeft / actTabMoveRight: activate the previous / next document, wrapping round.
    void moveFocus(int direction);
    // The tab's name and image after a rename or a change of the registered languages.
    void refresh(TMDIChild &child);

private:
    void registerActions();
    void showMenu(DocId doc, const QPoint &globalPos);
    void onMoved(int from, int to);

    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    FileTabBar &m_tabs;
};

} // namespace quillon
