#pragma once

// What keeps the user's work when the program does not end through its own exit: recovery
// snapshots of modified documents, the session files kept up to date, the offer to restore
// unsaved texts after a crash, and the orderly end on SIGTERM and SIGHUP.
#include "app/termination_signals.h"
#include "files/recovery_snapshots.h"
#include "files/session_keeper.h"

namespace quillon {

class DocumentShell;
class TMainForm;

class CrashSafety {
public:
    CrashSafety(TMainForm &form, DocumentShell &documents);

    RecoverySnapshots &snapshots() { return m_snapshots; }
    SessionKeeper &session() { return m_session; }

    // SIGTERM / SIGHUP: snapshots written and kept, the session saved, no questions.
    void endWithoutQuestions();

private:
    TMainForm &m_form;
    DocumentShell &m_documents;
    RecoverySnapshots m_snapshots;
    SessionKeeper m_session;
    TerminationSignals m_signals;
    bool m_ending = false;
};

} // namespace quillon
