#include "files/file_dialog_start.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace quillon {

namespace {

QString &lastFolderSlot()
{
    static QString folder;
    return folder;
}

void fitColumns(QFileDialog &dialog)
{
    auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView *header = tree->header();
    header->resizeSections(QHeaderView::ResizeToContents);
    // Widen the dialog rather than cut the names, as far as its screen allows.
    const int missing = header->length() - tree->viewport()->width();
    if (missing > 0) {
        int width = dialog.width() + missing + tree->verticalScrollBar()->sizeHint().width();
        if (const QScreen *screen = dialog.screen())
            width = std::min(width, screen->availableGeometry().width());
        dialog.resize(width, dialog.height());
    }
}

} // namespace

QString fileDialogStartFolder(const QString &activeDocumentPath, const QString &lastFolder)
{
    if (!activeDocumentPath.isEmpty()) {
        const QString folder = QFileInfo(activeDocumentPath).absolutePath();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QString();
}

QString lastFileDialogFolder()
{
    return lastFolderSlot();
}

void rememberFileDialogChoice(const QStringList &chosenFiles)
{
    if (!chosenFiles.isEmpty())
        lastFolderSlot() = QFileInfo(chosenFiles.first()).absolutePath();
}

void prepareFileDialog(QFileDialog &dialog, const QString &startFolder)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    if (auto *model = dialog.findChild<QFileSystemModel *>()) {
        QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog] { fitColumns(dialog); });
    }
}

} // namespace quillon
