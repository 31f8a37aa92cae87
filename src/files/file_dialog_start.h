#pragma once

// Where the open and save dialogs start, and how they are set up: the active document's folder,
// else the last folder a dialog was used in; the detail view with columns as wide as their contents.
#include <QString>
#include <QStringList>

class QFileDialog;

namespace quillon {

// activeDocumentPath is empty for a new document or none. A folder that no longer exists is passed
// over. Empty when neither applies (the dialog then starts in the current folder).
QString fileDialogStartFolder(const QString &activeDocumentPath, const QString &lastFolder);

// The last folder a file dialog was accepted in, for this run of the program.
QString lastFileDialogFolder();
void rememberFileDialogChoice(const QStringList &chosenFiles);

// Our own dialog (its texts follow the installed translations), the detail view, the start folder,
// and columns that widen to their contents whenever a folder has been read.
void prepareFileDialog(QFileDialog &dialog, const QString &startFolder);

} // namespace quillon
