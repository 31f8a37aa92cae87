#pragma once

#include <QDialog>

class QCheckBox;

namespace quillon {

// Shown at start-up when no image reader for GIF or PNG is available.
class TSusie : public QDialog {
    Q_OBJECT
public:
    // pageAddress: where installation instructions live (a configured address).
    TSusie(const QString &pageAddress, QWidget *parent = nullptr);

    bool checkClicked() const { return m_clicked; }
    bool checked() const;

private:
    QCheckBox *m_check = nullptr;
    bool m_clicked = false;
};

// Runs the dialog and stores the check box when the user changed it.
void RunSusieDialog(const QString &pageAddress, const QString &settingIniPath, QWidget *parent);

} // namespace quillon
