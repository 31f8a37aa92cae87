#pragma once

// The window arrangement commands: cascade, tiling both ways, minimise all, arrange icons, full
// screen, the two maximise commands and the custom size.
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace quillon {

class MainWindowHost;

class WindowCommands : public QObject {
    Q_OBJECT
public:
    explicit WindowCommands(MainWindowHost &form, QObject *parent = nullptr);

    // The screen the main window stands on (its available area).
    std::function<QRect()> screenArea;

    void cascade();
    void tileHorizontal();
    void tileVertical();
    void minimizeAll();
    void arrangeIcons();
    void toggleFullScreen();
    void maximizeHeight();
    void maximizeWidth();
    void customSize();

private:
    QRect screen() const;

    MainWindowHost &m_form;
};

} // namespace quillon
