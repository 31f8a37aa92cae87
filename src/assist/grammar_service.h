#pragma once

// The one active grammar of the application with the input-assistance settings of dtd.ini: the
// start-up choice, the type picked from the menu or followed from a document's DOCTYPE, and what
// is kept across runs.
#include "active_grammar.h"
#include "dtd_settings.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace quillon {

class GrammarService : public QObject {
    Q_OBJECT
public:
    // dataFolder ends with "/".
    explicit GrammarService(QString dataFolder, QObject *parent = nullptr);

    // Queries fill scratch fields of the grammar, hence the non-const access.
    ActiveGrammar &grammar() { return m_grammar; }
    const ActiveGrammar &grammar() const { return m_grammar; }
    const DtdData &dtdData() const { return m_dtdData; }
    const QString &dataFolder() const { return m_dataFolder; }
    // The active type counted from 0 (HTML 3.2); -1 until start-up has chosen one.
    int position() const { return m_position; }
    bool started() const { return m_started; }

    // Reads dtd.ini and elmindent.dat, then applies the type kept in grammar/count.
    void startUp();
    // Applies the type at `position`. Ignored until start-up; false when nothing changed.
    bool select(int position);
    // The automatic choice for the document that became active: only for an HTML document,
    // with chkDoctypeJudge on, and not while the previous run's documents are being reopened.
    bool followDocument(const QByteArray &utf8Text, bool htmlDocument = true, bool restoring = false);
    // Rereads dtd.ini and elmindent.dat (after the settings dialog wrote them).
    bool reloadDtdData();
    // Keeps the active type in grammar/count and dtd/dtd.dat. False (with a message) on a write failure.
    bool close();

signals:
    void typeChanged(int position, const QString &caption);
    void dtdDataChanged();

private:
    QString m_dataFolder;
    ActiveGrammar m_grammar;
    DtdData m_dtdData;
    int m_position = -1;
    bool m_started = false;
};

} // namespace quillon
