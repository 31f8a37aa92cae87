#pragma once

// TNewFiles: the list of what a new document can be made from. It only reports the chosen entry;
// NewDocumentCommands does the creating.
#include "files/new_document_kinds.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TNewFiles;
}

namespace quillon {

class TNewFiles : public QDialog {
    Q_OBJECT
public:
    // images: the tab image of each entry (-1 for none).
    TNewFiles(const QList<NewFileEntry> &entries, const QList<int> &images, int preselected, QWidget *parent = nullptr);
    ~TNewFiles() override;

    // The chosen entry's index, -1 when none.
    int chosen() const;

private:
    std::unique_ptr<Ui::TNewFiles> m_ui;
};

} // namespace quillon
