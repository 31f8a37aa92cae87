#pragma once

// Bookmarks 0-9 of the active document: set or remove (actMark0-9), jump (actMarkJ0-9), remove
// all (actDeleteAllMark), and the sub-menus mnuMarkSet and mnuMarkJump that hold them. The
// editor's markers are the truth: check marks, jump commands and the window's flags follow them.
#include <QObject>

class QMenu;

namespace quillon {

class DocumentWindows;
class TMainForm;

class BookmarkCommands : public QObject {
    Q_OBJECT
public:
    BookmarkCommands(TMainForm &form, DocumentWindows &windows);

    QMenu *setMenu() const { return m_setMenu; }
    QMenu *jumpMenu() const { return m_jumpMenu; }

    void setMark(int number);
    void jumpToMark(int number);
    void deleteAllMarks();
    // Check marks, jump commands and the active window's flags from its editor's markers.
    void refresh();

private:
    TMainForm &m_form;
    DocumentWindows &m_windows;
    QMenu *m_setMenu = nullptr;
    QMenu *m_jumpMenu = nullptr;
};

} // namespace quillon
