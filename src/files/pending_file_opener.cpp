#include "files/pending_file_opener.h"

#include "platform/status_notes.h"

namespace quillon {

void PendingFileOpener::FileOpen(const QString &path)
{
    m_opened.append(path);
    m_notes.FTPNews(QStringLiteral("Open : ") + path);
}

} // namespace quillon
