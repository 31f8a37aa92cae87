#pragma once

// The history dialog: the recent files that still exist, with check boxes. It only reports what
// the user asked for; the history command opens and removes.
#include "files/recent_history.h"

#include <QDialog>

class QPushButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillon {

class TRecentFileList : public QDialog {
    Q_OBJECT
public:
    explicit TRecentFileList(const QList<RecentHistoryRow> &rows, QWidget *parent = nullptr);

    void setRows(const QList<RecentHistoryRow> &rows);
    QStringList checkedPaths() const;
    void setAllChecked(bool checked);
    QTreeWidget *list() const { return m_list; }

signals:
    void openRequested(const QStringList &paths);
    void removeRequested(const QStringList &paths);

private:
    void toggleAll();
    void showPath(QTreeWidgetItem *item);

    QTreeWidget *m_list = nullptr;
    QStatusBar *m_status = nullptr;
    QPushButton *m_selectAll = nullptr;
    bool m_allChecked = false;
};

} // namespace quillon
