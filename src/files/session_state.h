#pragma once

// Caret, selection, scroll position and bookmarks of the open documents, kept in "cabinet.ini"
// between runs, and the list of documents in "restore.dat".
#include "files/cabinet.h"
#include "settings/ini_file.h"

namespace quillon {

class DocumentOpener;
class DocumentWindows;
class MainWindowHost;

// SaveCabinet: one section per document window in window order.
QList<CabinetEntry> CaptureCabinet(const DocumentWindows &windows);
IoResult SaveCabinet(const DocumentWindows &windows, const QString &file);
// LoadCabinet: each section whose file is open; positions are clamped to the text and snapped to
// a character start, bookmark rows to the rows.
void LoadCabinet(DocumentWindows &windows, const QString &file);

// Writes "restore.dat" from the open documents.
IoResult WriteRestore(const DocumentWindows &windows, const QString &file);
// Reopens the documents of "restore.dat" with the restoring flag set; the active one comes to the front.
void ReopenRestored(MainWindowHost &form, DocumentWindows &windows, DocumentOpener &opener, const QString &file);

} // namespace quillon
