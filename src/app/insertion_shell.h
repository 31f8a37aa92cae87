#pragma once

// The insertion primitives and the boilerplate insertion in the running editor: the inserters
// over the active document, their dialogs, and the date and repeat commands.
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <memory>

namespace quillon {

class BoilerplateInserter;
class DocumentShell;
class GrammarShell;
class InsertionDialogs;
class InsertionPrompts;
class TagInserter;
class TMainForm;
struct InsertionTarget;

class InsertionShell : public QObject {
    Q_OBJECT
public:
    InsertionShell(TMainForm &form, DocumentShell &documents, GrammarShell &grammar);
    ~InsertionShell() override;

    TagInserter &inserter() { return *m_inserter; }
    BoilerplateInserter &boilerplate() { return *m_boilerplate; }
    InsertionPrompts &prompts();
    // The active document as insertions see it; no editor without a document in edit view.
    InsertionTarget target() const;

    // ShortCutInsert into the active document.
    void ShortCutInsert(QByteArrayView text);
    // actGetDay: the date dialog; OK inserts its text.
    void actGetDay();
    // The standard date format: the hint of actInsertDate, kept in main.ini.
    void setStandardDateFormat(const QString &format);
    QString standardDateFormat() const;

private:
    void registerActions();
    void installSteps();

    TMainForm &m_form;
    DocumentShell &m_documents;
    std::unique_ptr<InsertionDialogs> m_dialogs;
    std::unique_ptr<TagInserter> m_inserter;
    std::unique_ptr<BoilerplateInserter> m_boilerplate;
};

} // namespace quillon
