#include "files/pending_file_opener.h"

#include "platform/status_notes.h"

#include <QFile>

namespace quillon {

void PendingFileOpener::FileOpen(const QString &path)
{
    m_opened.append(path);
    m_notes.FTPNews(QStringLiteral("Open : ") + path);
    const QString log = qEnvironmentVariable("QUILLON_OPEN_LOG");
    if (log.isEmpty())
        return;
    QFile file(log);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(path.toUtf8() + '\n');
}

} // namespace quillon
