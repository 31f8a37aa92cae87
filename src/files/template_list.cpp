#include "files/template_list.h"

#include <QDir>

namespace quillon {

QString TemplateFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("template/");
}

QList<TemplateEntry> ListTemplates(const QString &dataFolder, const FileTypeRules &rules)
{
    const QString folder = TemplateFolder(dataFolder);
    QDir().mkpath(folder);
    QList<TemplateEntry> entries;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files)
        entries.append({file.absoluteFilePath(), file.fileName(), extype(file.fileName(), false, rules)});
    return entries;
}

std::variant<TemplateText, FileError> LoadTemplate(const QString &path)
{
    auto result = RecognizeAndDecodeFile(path, true);
    if (auto *failure = std::get_if<FileError>(&result))
        return *failure;
    const DecodedText &decoded = std::get<DecodedText>(result);
    return TemplateText{decoded.text, DocumentCodes{decoded.encodingCode, decoded.lineEndCode, decoded.raw}};
}

SaveOutput SaveTemplate(const QString &path, const QByteArray &text, const DocumentCodes &codes, bool html,
                        const AskUnmappable &ask)
{
    SaveInput in;
    in.text = text;
    in.codes = codes;
    in.choices = EncodingChoiceState{}; // the template's own encoding and line ends
    in.modified = false;                // no backup of templates
    in.html = html;
    return SaveCode(path, in, BackupSettings{}, ask);
}

QString TextToMemo(const QByteArray &text)
{
    QByteArray lf = text;
    lf.replace("\r\n", "\n");
    return QString::fromUtf8(lf);
}

QByteArray MemoToText(const QString &memo)
{
    QByteArray text = memo.toUtf8();
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    text.replace("\n", "\r\n");
    return text;
}

} // namespace quillon
