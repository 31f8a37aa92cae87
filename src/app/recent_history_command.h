#pragma once

// actRecent: the history dialog over "recent.dat". Opening and removing go through the recent
// menu so that the file and the Open button's drop-down stay in step.
#include <QObject>

#include <functional>

class QDialog;

namespace quillon {

class DocumentShell;
class TMainForm;
class TRecentFileList;

class RecentHistoryCommand : public QObject {
    Q_OBJECT
public:
    RecentHistoryCommand(TMainForm &form, DocumentShell &documents);

    void actRecent();
    // Runs the dialog; QDialog::exec by default, replaceable so tests drive the real widget.
    std::function<int(TRecentFileList &)> execDialog;

private:
    void remove(TRecentFileList &dialog, const QStringList &paths);

    TMainForm &m_form;
    DocumentShell &m_documents;
};

} // namespace quillon
