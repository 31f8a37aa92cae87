#pragma once

#include "windows/document_registry.h"

#include <QMap>
#include <QStringList>

namespace quillon::testing {

// Documents for the exit walks: each has a name, new/modified flags and a scripted save result.
class StandInDocuments : public DocumentRegistry {
public:
    struct Doc {
        QString name;
        bool isNew = false;
        bool modified = false;
        bool saveFails = false;
    };

    DocId add(Doc doc)
    {
        const DocId id = m_next++;
        m_docs.insert(id, doc);
        m_order.append(id);
        return id;
    }

    QList<DocId> documents() const override { return m_order; }
    QString name(DocId d) const override { return m_docs[d].name; }
    bool isNew(DocId d) const override { return m_docs[d].isNew; }
    bool isModified(DocId d) const override { return m_docs[d].modified; }
    void setModified(DocId d, bool m) override { m_docs[d].modified = m; }
    void focus(DocId d) override { log << QStringLiteral("focus ") + m_docs[d].name; }
    SaveResult save(DocId d, const QString &path) override
    {
        log << QStringLiteral("save ") + path;
        if (m_docs[d].saveFails)
            return {false, QStringLiteral("disk full")};
        m_docs[d].name = path;
        m_docs[d].isNew = false;
        return {};
    }
    std::optional<QString> askSaveName(DocId d) override
    {
        if (saveNames.isEmpty())
            return std::nullopt;
        return saveNames.takeFirst();
    }
    void close(DocId d) override
    {
        log << QStringLiteral("close ") + m_docs[d].name;
        m_order.removeAll(d);
    }
    void deletePreviewFile(DocId d) override { log << QStringLiteral("preview ") + m_docs[d].name; }

    bool isOpen(const QString &name) const
    {
        for (DocId d : m_order)
            if (m_docs[d].name == name)
                return true;
        return false;
    }

    QStringList log;
    QStringList saveNames;

private:
    QMap<DocId, Doc> m_docs;
    QList<DocId> m_order;
    DocId m_next = 1;
};

} // namespace quillon::testing
