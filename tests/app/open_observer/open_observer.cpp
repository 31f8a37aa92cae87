#include "open_observer.h"

#include "windows/document_windows.h"

#include <QFile>

namespace quillon::testing {

void observeOpenings(DocumentWindows &windows)
{
    const QString log = qEnvironmentVariable("QUILLON_OPEN_LOG");
    if (log.isEmpty())
        return;
    QObject::connect(&windows, &DocumentWindows::documentOpened, &windows, [&windows, log](DocId doc) {
        QFile file(log);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(windows.name(doc).toUtf8() + '\n');
    });
}

} // namespace quillon::testing
