#include "files/session_state.h"

#include "windows/document_windows.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "files/restore_list.h"
#include "editor/editor.h"
#include "platform/document_opener.h"
#include "settings/data_file.h"

#include <QFileInfo>

namespace quillon {

QList<CabinetEntry> CaptureCabinet(const DocumentWindows &windows)
{
    QList<CabinetEntry> entries;
    for (DocId doc : windows.documents()) {
        const TMDIChild *c = windows.child(doc);
        if (!c)
            continue;
        const Editor &e = *c->Editor1();
        CabinetEntry entry;
        entry.fileName = c->path();
        entry.selStart = e.selectionStart();
        entry.selLength = e.selectionLength();
        entry.topRow = e.topRow();
        entry.topCol = e.topColumn();
        for (int k = 0; k < 10; ++k)
            entry.marks[k] = e.bookmarkRow(k);
        entries.append(entry);
    }
    return entries;
}

IoResult SaveCabinet(const DocumentWindows &windows, const QString &file)
{
    return writeDataFile(file, SerializeCabinet(CaptureCabinet(windows)));
}

void LoadCabinet(DocumentWindows &windows, const QString &file)
{
    const auto bytes = readDataFile(file);
    if (!bytes)
        return;
    for (const CabinetEntry &entry : ParseCabinet(*bytes)) {
        if (!QFileInfo(entry.fileName).isFile())
            continue;
        TMDIChild *c = windows.child(windows.find(entry.fileName));
        if (!c)
            continue;
        Editor &e = *c->Editor1();
        const QByteArray text = e.text();
        const qint64 start = SnapToCharacter(text, entry.selStart);
        const qint64 end = SnapToCharacter(text, start + entry.selLength);
        e.setSelection(start, end - start);
        e.setTopRow(entry.topRow);
        e.setTopColumn(entry.topCol);
        const int lastRow = qMax(0, e.rowCount() - 1);
        for (int k = 0; k < 10; ++k) {
            if (entry.marks[k] < 0)
                continue;
            e.setBookmark(k, qMin(entry.marks[k], lastRow));
            c->bookmarkFlags[k] = true;
        }
    }
}

IoResult WriteRestore(const DocumentWindows &windows, const QString &file)
{
    const QString active = windows.activeChild() ? windows.activeChild()->path() : QString();
    QStringList documents;
    for (DocId doc : windows.documents())
        if (!windows.isNew(doc))
            documents.append(windows.name(doc));
    return WriteRestoreList(file, documents.contains(active) ? active : documents.value(0), documents);
}

void ReopenRestored(MainWindowHost &form, DocumentWindows &windows, DocumentOpener &opener, const QString &file)
{
    const RestoreList list = ReadRestoreList(file);
    if (list.documents.isEmpty())
        return;
    form.setRestoring(true);
    for (const QString &path : list.documents)
        opener.FileOpen(path);
    form.setRestoring(false);
    if (!list.active.isEmpty())
        windows.MDIFocus(list.active);
}

} // namespace quillon
