#pragma once

// The editor mode toggles (box selection, overwrite, auto-indent, the two wraps) over every open
// document, and the visibility commands of the standard toolbars and the status bar. Their check
// marks are kept in main.ini.
#include <QObject>

#include <functional>

class QToolBar;

namespace quillon {

class DocumentWindows;
class Editor;
class TMainForm;

class ViewCommands : public QObject {
    Q_OBJECT
public:
    ViewCommands(TMainForm &form, DocumentWindows &windows);

    // Gives a new editor (a document's or a split one) the modes of the toggles.
    void applyModes(Editor &editor) const;
    // The fixed-width wrap command's caption follows the wrap-width setting.
    void updateWrapCaption();
    // actShowtbt + name shows and hides the toolbar; closing the toolbar unchecks it.
    void bindToolbar(QToolBar &toolbar);
    // Check marks from main.ini.
    void loadProps();

private:
    void registerActions();
    void forEachEditor(const std::function<void(Editor &, bool preview)> &apply) const;
    void applyWrap(Editor &editor) const;
    void keep(const char *name, bool on);

    TMainForm &m_form;
    DocumentWindows &m_windows;
};

} // namespace quillon
