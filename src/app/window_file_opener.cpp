/*
 * Opens a path in a new document window, or focuses it if it is already open, and shows any
 * creation error in a prompt. The path is first appended to a log file when the environment names
 * one.
 */
#include "app/window_file_opener.h"

#include "app/document_windows.h"
#include "platform/prompter.h"

#include <QFile>

namespace quillon {

void WindowFileOpener::FileOpen(const QString &path)
{
    if (const QString log = qEnvironmentVariable("QUILLON_OPEN_LOG"); !log.isEmpty()) {
        QFile file(log);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(path.toUtf8() + '\n');
    }
    if (m_windows.MDIFocus(path))
        return;
    QString error;
    if (!m_windows.CreateMDIChild(path, &error))
        m_prompter.ask(PromptKind::Error, error, Answer::Ok);
}

} // namespace quillon
