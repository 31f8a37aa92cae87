#include "files/new_files_dialog.h"

#include "windows/file_images.h"

#include "ui_new_files_dialog.h"

namespace quillon {

TNewFiles::TNewFiles(const QList<NewFileEntry> &entries, const QList<int> &images, int preselected, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TNewFiles>())
{
    m_ui->setupUi(this);
    for (int i = 0; i < entries.size(); ++i) {
        const NewFileEntry &entry = entries.at(i);
        auto *item = new QListWidgetItem(entry.caption, m_ui->lsFileType);
        if (i < images.size() && images.at(i) >= 0)
            item->setIcon(FileImageList::imlFiles().icon(images.at(i)));
        // The frame-page command does not exist yet, and the separator only separates.
        if (entry.kind == NewKind::FramePage || entry.kind == NewKind::Separator)
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    m_ui->lsFileType->setCurrentRow(preselected);
    connect(m_ui->lsFileType, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        if (item->flags() & Qt::ItemIsEnabled)
            accept();
    });
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TNewFiles::~TNewFiles() = default;

int TNewFiles::chosen() const
{
    const QListWidgetItem *item = m_ui->lsFileType->currentItem();
    if (!item || !item->isSelected() || !(item->flags() & Qt::ItemIsEnabled))
        return -1;
    return m_ui->lsFileType->currentRow();
}

} // namespace quillon
