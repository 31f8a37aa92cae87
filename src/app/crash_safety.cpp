#include "app/crash_safety.h"

#include "app/document_shell.h"
#include "app/main_form.h"
#include "encoding/file_io.h"
#include "files/cabinet.h"
#include "files/recovery_offer.h"
#include "files/restore_list.h"
#include "settings/settings.h"

namespace quillon {

namespace {

SessionKeeper::Options sessionOptions(TMainForm &form)
{
    const QString data = form.context().paths.dataFolder();
    const Settings *settings = form.context().settings;
    SessionKeeper::Options o;
    o.restoreFile = data + QString::fromLatin1(RestoreFileName);
    o.cabinetFile = data + QString::fromLatin1(CabinetFileName);
    o.keepRestore = [settings] { return settings->chkRestore; };
    o.keepCabinet = [settings] { return settings->chkRestore && settings->chkMemoryCursorPos; };
    o.ready = [&form] { return form.mainSetupDone() && !form.isRestoring(); };
    return o;
}

} // namespace

CrashSafety::CrashSafety(TMainForm &form, DocumentShell &documents)
    : m_form(form)
    , m_documents(documents)
    , m_snapshots(documents.windows(),
                  RecoveryStore(form.context().paths.dataFolder() + QString::fromLatin1(RecoveryFolderName)))
    , m_session(documents.windows(), sessionOptions(form))
{
    // In-place saves keep their safety copy in the private runtime folder.
    SetSaveCopyFolder(form.context().paths.runtimeFolder());
    QObject::connect(&m_signals, &TerminationSignals::received, &form, [this] { endWithoutQuestions(); });
    // After the reopened documents: a snapshot of one of them replaces its text.
    form.mainSetupSteps().add(MainSetupStep::Recovery, QStringLiteral("recovery"), [this] {
        OfferRecovery(m_documents.windows(), *m_form.context().prompter, m_snapshots.store());
        m_session.writeNow();
    });
    form.finalSteps().add(FinalStep::Recovery, QStringLiteral("recovery"), [this] {
        m_session.stop();
        // Past the questions every text was saved or deliberately left: nothing to offer back.
        if (!m_ending)
            m_snapshots.removeAll();
    });
}

void CrashSafety::endWithoutQuestions()
{
    if (m_ending)
        return;
    m_ending = true;
    m_snapshots.flush();
    m_snapshots.keepOnClose();
    m_session.stop();
    m_form.closeWithoutQuestions();
}

} // namespace quillon
