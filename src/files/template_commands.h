#pragma once

// What the template dialog does to the running editor: list and read templates, make a new
// document from one, paste one at the caret, save one, make one the default HTML text. Questions
// and errors go through the Prompter.
#include "windows/document_registry.h"
#include "files/template_list.h"

#include <optional>

namespace quillon {

class DocumentWindows;
class FileCommands;
class MainWindowHost;

class TemplateCommands {
public:
    TemplateCommands(MainWindowHost &form, DocumentWindows &windows, FileCommands &files);

    QList<TemplateEntry> list() const;
    // nullopt (after an error box) when the file cannot be read.
    std::optional<TemplateText> load(const TemplateEntry &entry) const;

    // "新規作成(&N)": with a template, a document of its type holding text; without one, a
    // document of the type cmbNewFileType names, holding memDefHTML when that is set.
    DocId createNew(const std::optional<TemplateEntry> &entry, const QByteArray &text);
    // "貼り付け(&P)": text at the caret of the active document; false when none is active.
    bool paste(const QByteArray &text);
    // "ｾｰﾌﾞ(&S)": asks, then writes text over the template; false when declined or failed.
    bool save(const TemplateEntry &entry, const QByteArray &text, const DocumentCodes &codes);
    // "HTMLﾃﾞﾌｫﾙﾄﾃﾝﾌﾟﾚｰﾄに指定する": asks, then makes text memDefHTML in memory and in setting.ini.
    bool makeDefault(const QByteArray &text);

    bool hasDocuments() const;

private:
    MainWindowHost &m_form;
    DocumentWindows &m_windows;
    FileCommands &m_files;
};

} // namespace quillon
