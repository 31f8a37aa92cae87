#include "type_selection.h"

#include "settings/data_file.h"

#include <QFileInfo>

namespace quillon {

std::optional<ParseError> selectDocumentType(ActiveGrammar &grammar, int position)
{
    if (position < 0 || position >= kDocumentTypeCount)
        return ParseError{"no document type at position " + std::to_string(position), 0};
    const DocumentType &type = documentTypes()[position];
    auto dtd = loadCompiledDtd(type);
    if (auto *error = std::get_if<ParseError>(&dtd))
        return *error;
    ParseDTD(grammar, std::get<CompiledDtd>(dtd));
    grammar.caption = QString::fromUtf8(type.caption);
    grammar.doctypeLine = type.doctypeLine;
    grammar.xhtmlSyntax = type.xhtmlSyntax || type.modularXhtml || type.wmlMode;
    grammar.modularXhtml = type.modularXhtml;
    grammar.wmlMode = type.wmlMode;
    grammar.lowerCaseNames = type.lowerCaseNames || grammar.xhtmlSyntax;
    return std::nullopt;
}

std::optional<int> SetDocumentType(ActiveGrammar &grammar, const DoctypeJudgeContext &context,
                                   std::string_view documentText)
{
    if (!context.htmlDocument || !context.doctypeJudge || context.restoring)
        return std::nullopt;
    auto item = judgeDocumentType(documentText);
    if (!item || *item == grammar.lastJudgedItem)
        return std::nullopt;
    grammar.lastJudgedItem = *item;
    return *item - kFirstTypeMenuItem;
}

namespace {
QString countPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("grammar/count");
}
QString indexPath(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("dtd/dtd.dat");
}
} // namespace

int readGrammarCount(const QString &dataFolder)
{
    auto bytes = readDataFile(countPath(dataFolder));
    if (!bytes)
        return kDefaultTypePosition;
    bool ok = false;
    int position = bytes->trimmed().toInt(&ok);
    if (!ok || position < 0 || position >= kDocumentTypeCount)
        return kDefaultTypePosition;
    return position;
}

IoResult writeGrammarCount(const QString &dataFolder, int position)
{
    return writeDataFile(countPath(dataFolder), QByteArray::number(position));
}

IoResult SaveDTDIndex(const QString &dataFolder, int position)
{
    const QString path = indexPath(dataFolder);
    if (!QFileInfo::exists(path))
        return {};
    QString error;
    auto lines = readDataLines(path, &error);
    if (!lines)
        return IoResult::failure(error);
    if (lines->isEmpty())
        lines->append(QByteArray());
    (*lines)[0] = QByteArray::number(position);
    return writeDataLines(path, *lines);
}

} // namespace quillon
