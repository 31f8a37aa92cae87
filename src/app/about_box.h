#pragma once

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;

namespace quillon {

// The splash window at start-up, and the About box. Closing it by a click applies the splash marker.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    TAboutBox(const QString &dataFolder, QWidget *parent = nullptr);

    void setProgress(const QString &text); // "Creating MainForm...", "Setting..."
    void fadeIn();
    // As the About box: the program's, the toolkit's and the editor control's versions and the
    // data folder. A click or Escape closes it.
    void showAboutDetails(const QString &version);
    // Closes itself 300 ms later (tmrFade); the window is deleted on close.
    void startFade();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMemory();
    void closeByClick();

    QString m_dataFolder;
    QLabel *m_lblMemory = nullptr;
    QCheckBox *m_chksplash = nullptr;
    QTimer m_tmrMemory;
    QTimer m_tmrFade;
    bool m_progressShown = false;
};

} // namespace quillon
