#pragma once

#include "app/document_registry.h"

namespace quillon {

// The document registry while no document windows exist yet: nothing is open.
class NoDocuments : public DocumentRegistry {
public:
    QList<DocId> documents() const override { return {}; }
    QString name(DocId) const override { return {}; }
    bool isNew(DocId) const override { return false; }
    bool isModified(DocId) const override { return false; }
    void setModified(DocId, bool) override {}
    void focus(DocId) override {}
    SaveOutcome save(DocId, const QString &) override { return {false, QStringLiteral("no document")}; }
    std::optional<QString> askSaveName(DocId) override { return std::nullopt; }
    void close(DocId) override {}
    void deletePreviewFile(DocId) override {}
};

} // namespace quillon
