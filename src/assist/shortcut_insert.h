#pragma once

// The boilerplate insertion: a template expanded with the document's facts and the user's
// answers, then inserted with InsTag. Also the date commands that share the date format.
#include "insertion.h"
#include "insertion_prompts.h"

#include <QDateTime>
#include <QString>

#include <functional>

namespace quillon {

class BoilerplateInserter {
public:
    BoilerplateInserter(TagInserter &inserter, InsertionPrompts &prompts);

    void ShortCutInsert(const InsertionTarget &target, QByteArrayView text);
    // actInsertDate: the current date in the standard format, through InsLetter.
    void actInsertDate(const InsertionTarget &target);

    // The standard date format (the insert-date command's hint, kept in main.ini).
    void setStandardDateFormat(const QString &format) { m_standardDateFormat = format; }
    const QString &standardDateFormat() const { return m_standardDateFormat; }
    // The clock, replaceable in tests.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    friend class ShortCutSources;
    TagInserter &m_inserter;
    InsertionPrompts &m_prompts;
    QString m_standardDateFormat;
    std::function<QDateTime()> m_clock;
};

} // namespace quillon
