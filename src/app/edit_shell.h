#pragma once

// The editing commands in the running editor: the Edit, Search, View, Tools and Help menus, the
// two new-document commands of the File menu, the edit toolbar, the editor pop-up menu TBPop on
// every editor, and the built-in keys.
#include "app/conversion_commands.h"
#include "app/edit_commands.h"
#include "app/shortcut_keys.h"
#include "app/special_char_mode.h"
#include "app/view_commands.h"

#include <QObject>

class QMenu;
class QToolBar;

namespace quillon {

class DocumentShell;
class Editor;
class TMainForm;
class TMDIChild;

class EditShell : public QObject {
    Q_OBJECT
public:
    EditShell(TMainForm &form, DocumentShell &documents);

    EditCommands &commands() { return *m_commands; }
    ConversionCommands &conversions() { return *m_conversions; }
    SpecialCharMode &specialChars() { return *m_specialChars; }
    ViewCommands &view() { return *m_view; }
    ShortcutKeys &keys() { return *m_keys; }
    QMenu *TBPop() const { return m_tbPop; }
    QToolBar *tbtEdit() const { return m_tbtEdit; }

    // Fills the menus, the edit toolbar and TBPop with the commands registered so far and gives
    // the commands their built-in keys. Runs while the main window is created, after every
    // feature has registered its commands.
    void buildCommandSurfaces();
    // LoadContextMenu with the built-in tree.
    void LoadContextMenu();

private:
    void installSteps();
    void buildMenus();
    void documentOpened(TMDIChild &child);
    void wireEditor(Editor &editor);

    TMainForm &m_form;
    DocumentShell &m_documents;
    EditCommands *m_commands;
    ConversionCommands *m_conversions;
    SpecialCharMode *m_specialChars;
    ViewCommands *m_view;
    ShortcutKeys *m_keys;
    QMenu *m_tbPop;
    QToolBar *m_tbtEdit;
};

} // namespace quillon
