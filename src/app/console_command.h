#pragma once

// actMSDOS: runs a command line for the active document in a console of its own. "%F" stands for
// the document's path; the answer is offered again next time.
#include <QObject>
#include <QString>

namespace quillon {

class DocumentWindows;
class TMainForm;

class ConsoleCommand : public QObject {
    Q_OBJECT
public:
    ConsoleCommand(TMainForm &form, DocumentWindows &windows);

    void actMSDOS();
    QString lastAnswer() const { return m_lastAnswer; }

private:
    QString defaultCommand(bool newDocument, const QString &fileType) const;

    TMainForm &m_form;
    DocumentWindows &m_windows;
    QString m_lastAnswer;
    bool m_answered = false;
};

} // namespace quillon
