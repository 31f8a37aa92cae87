#pragma once

// Templates: every file of "data/template/" is one, its type the file type of its name. They are
// read and written through the encoding layer, so a template keeps its own encoding and line ends.
#include "windows/file_type.h"
#include "files/save_code.h"
#include "encoding/text_codec.h"

#include <QList>
#include <QString>

#include <variant>

namespace quillon {

struct TemplateEntry {
    QString path;
    QString fileName;
    QString fileType;
    friend bool operator==(const TemplateEntry &, const TemplateEntry &) = default;
};

QString TemplateFolder(const QString &dataFolder); // dataFolder + "template/"

// Creates the folder when missing, then lists its files in name order.
QList<TemplateEntry> ListTemplates(const QString &dataFolder, const FileTypeRules &rules);

// The editor's UTF-8 text with CR LF and the codes to write it back with.
struct TemplateText {
    QByteArray text;
    DocumentCodes codes;
};
std::variant<TemplateText, FileError> LoadTemplate(const QString &path);

// Writes text (UTF-8, CR LF) back in the template's own encoding and line ends, atomically; the
// question about characters the encoding cannot hold comes through ask.
SaveOutput SaveTemplate(const QString &path, const QByteArray &text, const DocumentCodes &codes, bool html,
                        const AskUnmappable &ask);

// The memo shows "\n" line breaks; documents and files hold CR LF.
QString TextToMemo(const QByteArray &text);
QByteArray MemoToText(const QString &memo);

} // namespace quillon
