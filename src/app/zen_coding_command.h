#pragma once

// actZenCoding: expands the abbreviation at the caret (or the selection). With the module
// "SSSCoding.pm" in the data folder, the Perl interpreter of the settings expands it; without
// it, the built-in expander does.
#include <QObject>
#include <QPointer>

namespace quillon {

class ExternalRunner;
class InsertionShell;
class TMainForm;

class ZenCodingCommand : public QObject {
    Q_OBJECT
public:
    struct Options {
        int timeoutMs = 10000;   // how long the interpreter may take
    };

    ZenCodingCommand(TMainForm &form, InsertionShell &insertion);
    ZenCodingCommand(TMainForm &form, InsertionShell &insertion, Options options);

    void actZenCoding();

private:
    TMainForm &m_form;
    InsertionShell &m_insertion;
    Options m_options;
    ExternalRunner *m_runner;   // owned by the main window: closing it stops a run
    bool m_running = false;
};

} // namespace quillon
