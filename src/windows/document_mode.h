#pragma once

// The mode of a document window and what the main window shows in each mode. Pure logic.
#include "editor/document_mode.h"

#include <QString>

namespace quillon {

// EditorMode's computation: preview first, then the file type.
DocumentMode EditorModeOf(bool preview, const QString &fileType);

// Which outside checkers are configured (they decide whether the check button shows).
struct CheckersInstalled {
    bool lint = false;
    bool cssValidator = false;
    bool perl = false;
    bool php = false;
};

// What the main window and the document window's HTML bar show in a mode.
struct ModeLook {
    int level = 1;               // SetMainMenu
    bool htmlMenus = false;      // HTMLMenu
    bool captionWithDocType = false; // "Quillon : " + the document type's name, else "Quillon"
    bool htmlBar = false;        // tabHTML shown
    QString htmlModeCaption;     // btnHTMLMode
    QString checkCaption;        // btnlint
    bool checkVisible = false;
    bool commandLineVisible = false; // btnCommandLine
    bool previewButtons = false;
    bool colorPanel = false;     // pnlColor, when chkHTMLColor allows it
};

ModeLook lookOf(DocumentMode mode, const CheckersInstalled &checkers);

// Activation re-runs EditorMode unless both modes are of the HTML-like group (2, 5, 6, 7), whose
// menus are the same.
bool activationRecomputesMode(DocumentMode mainMode, DocumentMode windowMode);

} // namespace quillon
