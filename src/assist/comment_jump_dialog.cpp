/*
 * Shows the document's comments in a two-column tree, with the display offset and the text on one
 * line. It maps the selected row back to that entry's byte offset. Rows are added in m_comments
 * order, so a row index is also an index into m_comments, and chosenOffset relies on this.
 */
#include "comment_jump_dialog.h"

#include "ui_comment_jump_dialog.h"

#include "platform/busy_gate.h"

#include <QPushButton>

namespace quillon {

TCommentJump::TCommentJump(std::vector<CommentEntry> comments, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TCommentJump>()), m_comments(std::move(comments))
{
    m_ui->setupUi(this);
    QTreeWidget *list = m_ui->lsvComment;
    for (const CommentEntry &entry : m_comments) {
        // One row per comment: a comment over several lines is shown on one.
        QString shown = QString::fromUtf8(entry.text).simplified();
        auto *item = new QTreeWidgetItem(list, {QString::number(entry.displayOffset), shown});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    list->resizeColumnToContents(0);
    // With the first row preselected, pressing OK without clicking still picks an entry.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
}

TCommentJump::~TCommentJump() = default;

int TCommentJump::exec()
{
    // The hold stays alive until QDialog::exec returns, so outside work waits until the dialog
    // closes.
    auto hold = BusyGate::instance().hold();
    return QDialog::exec();
}

std::optional<qsizetype> TCommentJump::chosenOffset() const
{
    if (result() != QDialog::Accepted)
        return std::nullopt;
    const int row = m_ui->lsvComment->indexOfTopLevelItem(m_ui->lsvComment->currentItem());
    // With no current item the index is -1, so this gives no offset instead of reading outside the
    // vector.
    if (row < 0 || std::size_t(row) >= m_comments.size())
        return std::nullopt;
    return m_comments[std::size_t(row)].byteOffset;
}

} // namespace quillon
