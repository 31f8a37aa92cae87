#include "files/recent_file_list_dialog.h"

#include "windows/file_tab_bar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon {

namespace {
constexpr int PathRole = Qt::UserRole + 1;
}

TRecentFileList::TRecentFileList(const QList<RecentHistoryRow> &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRecentFileList"));
    setWindowTitle(QStringLiteral("最近開いたﾌｧｲﾙの履歴"));
    setMinimumWidth(600);
    resize(640, 400);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwRecent"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("ﾌｧｲﾙ名"), QStringLiteral("ｻｲｽﾞ"), QStringLiteral("分類"), QStringLiteral("更新日")});
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        m_list->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *open = button("btnOpen", QStringLiteral("開く(&O)"));
    QPushButton *remove = button("btnDelete", QStringLiteral("履歴削除(&D)"));
    m_selectAll = button("btnSelectAll", QStringLiteral("全選択(&A)"));
    QPushButton *cancel = button("btnCancel", QStringLiteral("ｷｬﾝｾﾙ(&C)"));
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(remove);
    buttons->addWidget(m_selectAll);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    layout->addWidget(m_status);

    connect(open, &QPushButton::clicked, this, [this] { emit openRequested(checkedPaths()); });
    connect(remove, &QPushButton::clicked, this, [this] { emit removeRequested(checkedPaths()); });
    connect(m_selectAll, &QPushButton::clicked, this, &TRecentFileList::toggleAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { showPath(item); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { showPath(item); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { emit openRequested({item->data(0, PathRole).toString()}); });
    setRows(rows);
}

void TRecentFileList::setRows(const QList<RecentHistoryRow> &rows)
{
    m_list->clear();
    for (const RecentHistoryRow &row : rows) {
        auto *item = new QTreeWidgetItem(m_list, {row.shownName, row.sizeText, row.typeName,
                                                  row.modified.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))});
        item->setData(0, PathRole, row.path);
        item->setIcon(0, FileTabBar::imageFor(row.image));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setCheckState(0, Qt::Unchecked);
    }
    m_status->clearMessage();
}

QStringList TRecentFileList::checkedPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->checkState(0) == Qt::Checked)
            paths.append(m_list->topLevelItem(i)->data(0, PathRole).toString());
    return paths;
}

void TRecentFileList::setAllChecked(bool checked)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        m_list->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    m_allChecked = checked;
    m_selectAll->setText(checked ? QStringLiteral("全解除(&A)") : QStringLiteral("全選択(&A)"));
}

void TRecentFileList::toggleAll()
{
    setAllChecked(!m_allChecked);
}

void TRecentFileList::showPath(QTreeWidgetItem *item)
{
    if (item)
        m_status->showMessage(item->data(0, PathRole).toString());
}

} // namespace quillon
