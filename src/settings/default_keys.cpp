/*
 * Holds the built-in shortcut table as a constant array and answers two questions about it: the
 * whole list in table order, and the shortcut text of one command, found by a linear,
 * case-sensitive name comparison.
 */
#include "settings/default_keys.h"

namespace quillon {

namespace {

// The span from defaultKeys() keeps this order; defaultKeyOf returns the first matching entry, so
// a command listed twice would only ever report its first shortcut.
constexpr DefaultKey Keys[] = {
    // Files and windows.
    {"actNew", "Ctrl+N"},
    {"actOpen", "Ctrl+O"},
    {"actSave", "Ctrl+S"},
    {"actWindowClose", "Ctrl+W"},
    {"actTabMoveLeft", "Shift+Ctrl+Tab"},
    {"actTabMoveRight", "Ctrl+Tab"},
    {"actMDI_HTML", "Shift+F1"},
    {"actMDI_PREVIEW", "Shift+F2"},
    {"actMDI_SELPREVIEW", "Shift+F3"},
    // Editing.
    {"actUndo", "Ctrl+Z"},
    {"actRedo", "Ctrl+Y"},
    {"actCut", "Ctrl+X"},
    {"actCopy", "Ctrl+C"},
    {"actPaste", "Ctrl+V"},
    {"actSelectAll", "Ctrl+A"},
    {"actSelBox", "Ctrl+K"},
    {"actOverWrite", "Ins"},
    {"actStartCursor", "Ctrl+PgUp"},
    {"actEndCursor", "Ctrl+PgDn"},
    {"actLeftCursor", "Ctrl+Alt+Left"},
    {"actRightCursor", "Ctrl+Alt+Right"},
    {"actBackToCursor", "Ctrl+Home"},
    {"actChFocus", "Ctrl+Alt+F"},
    // Search.
    {"actSearch", "Ctrl+F"},
    {"actSearchUp", "Ctrl+F3"},
    {"actSearchDown", "F3"},
    {"actReplace", "Ctrl+R"},
    {"actFocusToQuickSearch", "Alt+Q"},
    // Markup.
    {"actReTag", "Ctrl+Ins"},
    {"actB", "Ctrl+B"},
    {"actI", "Ctrl+I"},
    {"actU", "Ctrl+U"},
    {"actS", "Ctrl+-"},
    {"actBR", "Ctrl+Enter"},
    {"actTT", "Shift+Ctrl+T"},
    {"actSUP", "Shift+Ctrl+Up"},
    {"actSUB", "Shift+Ctrl+Down"},
    {"actAddCloseTag", "Ctrl+End"},
    {"actInsertTag", "Ctrl+Alt+Space"},
    {"actBackTag", "Alt+Left"},
    {"actNextTag", "Alt+Right"},
    {"actEraserTag", "Alt+Del"},
    {"actDeleteCursorTag", "Shift+Del"},
    {"actDeleteCursorTagSet", "Shift+Ctrl+Del"},
    {"actLowerCaseTag", "Shift+Ctrl+L"},
    {"actUpperCaseTag", "Shift+Ctrl+U"},
    {"actSpaceIndent", "Shift+Ctrl+Space"},
    {"actSpaceUnIndent", "Shift+Ctrl+BkSp"},
    {"actTabIndent", "Tab"},
    {"actTabUnIndent", "Shift+Tab"},
    // Boilerplate and help.
    {"actShortCutIn", "Ctrl+Q"},
    {"actHelp", "F1"},
};

} // namespace

std::span<const DefaultKey> defaultKeys()
{
    // The span views the static array directly, so it stays valid for the whole program run.
    return Keys;
}

QString defaultKeyOf(const QString &command)
{
    // The comparison is exact and case-sensitive on the Latin-1 names: "actSave" gives "Ctrl+S",
    // while "actsave" gives an empty string.
    for (const DefaultKey &key : Keys)
        if (command == QLatin1String(key.command))
            return QString::fromLatin1(key.shortcut);
    // An unknown command yields a null QString, which reads as empty.
    return {};
}

} // namespace quillon
