#pragma once

// The export dialog: the two radio groups and the two ways of saving. It only reports choices;
// FileCommands does the saving.
#include "files/export_file.h"

#include <QDialog>

#include <memory>

class QButtonGroup;
namespace Ui {
class TExportFile;
}

namespace quillon {

class TExportFile : public QDialog {
    Q_OBJECT
public:
    TExportFile(const QString &path, const ExportChoices &initial, QWidget *parent = nullptr);
    ~TExportFile() override;

    ExportChoices choices() const;
    ExportAction action() const { return m_action; }

signals:
    void choicesChanged(const quillon::ExportChoices &choices);

private:
    std::unique_ptr<Ui::TExportFile> m_ui;
    QButtonGroup *m_moji = nullptr;
    QButtonGroup *m_return = nullptr;
    ExportAction m_action = ExportAction::Cancelled;
};

} // namespace quillon
