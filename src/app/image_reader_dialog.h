#pragma once

#include <QDialog>

class QCheckBox;

namespace quillon {

// Shown at start-up when no image reader for GIF or PNG is available.
class TSusie : public QDialog {
    Q_OBJECT
public:
    // The instructions are the help page's topic HelpTopic beside the program in programFolder.
    static constexpr const char *HelpTopic = "imageplugins";
    TSusie(const QString &programFolder, QWidget *parent = nullptr);

    bool checkClicked() const { return m_clicked; }
    bool checked() const;

private:
    QCheckBox *m_check = nullptr;
    bool m_clicked = false;
};

// Runs the dialog and stores the check box when the user changed it.
void RunSusieDialog(const QString &programFolder, const QString &settingIniPath, QWidget *parent);

} // namespace quillon
