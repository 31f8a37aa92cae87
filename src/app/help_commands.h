#pragma once

// The Help menu's commands: actHelp opens the help page's contents, actAbout shows the About box
// over the main window.
#include <QObject>

namespace quillon {

class TMainForm;

class HelpCommands : public QObject {
    Q_OBJECT
public:
    // The anchor of the page's contents, opened by actHelp.
    static constexpr const char *ContentsTopic = "contents";

    explicit HelpCommands(TMainForm &form);

    void actHelp();
    void actAbout();

private:
    TMainForm &m_form;
};

} // namespace quillon
