#pragma once

#include "platform/document_opener.h"

#include <QStringList>

namespace quillon {

class StatusNotes;

// Stands in for opening until document windows exist: records each path and shows it in the status
// bar.
class PendingFileOpener : public DocumentOpener {
public:
    explicit PendingFileOpener(StatusNotes &notes) : m_notes(notes) {}
    void FileOpen(const QString &path) override;
    const QStringList &opened() const { return m_opened; }

private:
    StatusNotes &m_notes;
    QStringList m_opened;
};

} // namespace quillon
