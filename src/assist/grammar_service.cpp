/*
 * Owns the active grammar and the dtd.ini data for the whole application. startUp loads the dtd
 * data, marks the service started, and applies the type count stored in the data folder. If that
 * type cannot be applied, it uses kDefaultTypePosition instead, and it fills the empty-element
 * list from a fallback list when the grammar left it empty. select is the only place the position
 * changes and typeChanged is emitted, and both startUp and followDocument go through it. close
 * stores the position in two files, writing the second only after the first succeeded.
 */
#include "grammar_service.h"

#include "document_types.h"
#include "type_selection.h"

#include "platform/prompter.h"

namespace quillon {

GrammarService::GrammarService(QString dataFolder, QObject *parent)
    : QObject(parent), m_dataFolder(std::move(dataFolder))
{
}

void GrammarService::startUp()
{
    reloadDtdData();
    // Must be set before the first select, because select does nothing until the service is
    // started.
    m_started = true;
    if (!select(readGrammarCount(m_dataFolder)))
        select(kDefaultTypePosition);
    if (m_grammar.emptyElements.empty())
        m_grammar.emptyElements = kFallbackEmptyElements;
}

bool GrammarService::select(int position)
{
    if (!m_started)
        return false;
    if (auto error = selectDocumentType(m_grammar, position)) {
        // A damaged built-in grammar: keep the one in use rather than half a table.
        Prompter::current().warn(error->message);
        return false;
    }
    m_position = position;
    emit typeChanged(m_position, m_grammar.caption);
    return true;
}

bool GrammarService::followDocument(const QByteArray &utf8Text, bool htmlDocument, bool restoring)
{
    // Whether the DOCTYPE is followed at all is left to SetDocumentType, given this context; a
    // nullopt position leaves the type unchanged.
    const DoctypeJudgeContext context{htmlDocument, m_dtdData.settings.checked("chkDoctypeJudge"), restoring};
    auto position = SetDocumentType(m_grammar, context, std::string_view(utf8Text.constData(), utf8Text.size()));
    return position && select(*position);
}

bool GrammarService::reloadDtdData()
{
    QString error;
    auto data = LoadDTDData(m_dataFolder, &error);
    if (!data) {
        // Defaults stay in force; say why the user's settings are not.
        Prompter::current().warn(error);
        m_dtdData = DtdData{DtdSettings::fromIni(IniFile()), {}, joinIndentList({})};
        emit dtdDataChanged();
        return false;
    }
    m_dtdData = std::move(*data);
    emit dtdDataChanged();
    return true;
}

bool GrammarService::close()
{
    // A service closed before any type was applied still stores the default position.
    const int position = m_position < 0 ? kDefaultTypePosition : m_position;
    IoResult count = writeGrammarCount(m_dataFolder, position);
    // When the count write fails, its error is reused so the same message path reports it.
    IoResult index = count ? SaveDTDIndex(m_dataFolder, position) : count;
    if (!index) {
        Prompter::current().warn(index.error);
        return false;
    }
    return true;
}

} // namespace quillon
