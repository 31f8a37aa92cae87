#pragma once

// The settings dialog "詳細設定": a page tree on the left, the pages on the right, OK, Cancel
// and Help. Its controls are moved to and from setting.ini by the settings schema; OK hands the
// result to applySettings, which writes the data files and tells the application.
#include "settings_dialog/setting_page.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QTreeWidgetItem;
namespace Ui {
class TSetting;
}

namespace quillon {

class TSetting : public QDialog {
    Q_OBJECT
public:
    TSetting(const QString &dataFolder, SettingsApplier &applier, QWidget *parent = nullptr);
    ~TSetting() override;

    // actSetting: shows the dialog modally; true when it was confirmed.
    static bool execute(const QString &dataFolder, SettingsApplier &applier, QWidget *parent = nullptr);

    QString title() const;
    QString currentPage() const;
    void selectPage(const QString &key);
    SettingPage *page(const QString &key) const { return m_pages.value(key); }
    // The set-up that follows the first showing; OK runs it first when it has not run yet.
    void finishSetup();
    bool setupDone() const { return m_setupDone; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTree();
    void showItem(QTreeWidgetItem *item);
    QList<TreeBranchState> branchStates() const;

    std::unique_ptr<::Ui::TSetting> m_ui;
    SettingContext m_context;
    QHash<QString, SettingPage *> m_pages;
    QHash<QTreeWidgetItem *, QString> m_keys;
    QList<QTreeWidgetItem *> m_nodes; // in tree order, the indices of setting_tree.dat
    bool m_setupDone = false;
    bool m_setupQueued = false;
};

} // namespace quillon
