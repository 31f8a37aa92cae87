#include "files/template_commands.h"

#include "windows/document_windows.h"
#include "files/file_commands.h"
#include "windows/main_window_host.h"
#include "files/new_document_kinds.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

namespace quillon {

TemplateCommands::TemplateCommands(MainWindowHost &form, DocumentWindows &windows, FileCommands &files)
    : m_form(form), m_windows(windows), m_files(files)
{
}

QList<TemplateEntry> TemplateCommands::list() const
{
    return ListTemplates(m_form.context().paths.dataFolder(), m_windows.fileTypeRules());
}

std::optional<TemplateText> TemplateCommands::load(const TemplateEntry &entry) const
{
    auto result = LoadTemplate(entry.path);
    if (auto *failure = std::get_if<FileError>(&result)) {
        m_form.context().prompter->ask(PromptKind::Error, failure->message, Answer::Ok);
        return std::nullopt;
    }
    return std::get<TemplateText>(std::move(result));
}

DocId TemplateCommands::createNew(const std::optional<TemplateEntry> &entry, const QByteArray &text)
{
    if (entry)
        return m_files.CreateNewPage(NewDocumentTypeOf(entry->fileType), text);
    const Settings &settings = *m_form.context().settings;
    const QString type = settings.cmbNewFileType.isEmpty() ? QStringLiteral("HTML") : settings.cmbNewFileType;
    if (settings.memDefHTML && !settings.memDefHTML->isEmpty())
        return m_files.CreateNewPage(type, settings.memDefHTML->toUtf8());
    return m_files.CreateNewPage(type);
}

bool TemplateCommands::paste(const QByteArray &text)
{
    Editor *editor = m_windows.AEd();
    if (!editor)
        return false;
    const qsizetype caret = editor->caretPosition();
    {
        UndoGroup group(*editor);
        editor->replaceRange(caret, 0, text);
    }
    editor->setCaretPosition(caret + text.size());
    return true;
}

bool TemplateCommands::save(const TemplateEntry &entry, const QByteArray &text, const DocumentCodes &codes)
{
    Prompter &prompter = *m_form.context().prompter;
    const QString question = QStringLiteral("「ﾃﾝﾌﾟﾚｰﾄﾌﾟﾚﾋﾞｭｰ」で表示されているものを「") + entry.path
                             + QStringLiteral("」に保存します。よろしいですか？");
    if (prompter.ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No) != Answer::Yes)
        return false;
    const bool html = entry.fileType == QLatin1String("html") || entry.fileType == QLatin1String("php");
    const SaveOutput out = SaveTemplate(entry.path, text, codes, html, m_files.unmappableQuestion());
    if (!out.ok) {
        if (!out.cancelled)
            prompter.ask(PromptKind::Error,
                         QStringLiteral("「") + entry.path + QStringLiteral("」を保存できませんでした。\n") + out.error,
                         Answer::Ok);
        return false;
    }
    return true;
}

bool TemplateCommands::makeDefault(const QByteArray &text)
{
    Prompter &prompter = *m_form.context().prompter;
    const QString question = QStringLiteral(
        "現在のテンプレートを「HTMLﾌｧｲﾙ（ﾉｰﾏﾙ）」時に自動的に組み込むようにします。以前「詳細設定」→「テンプレート」で登録していたデータは消えます。");
    if (prompter.ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No) != Answer::Yes)
        return false;
    SettingValues values = SettingValues::defaults();
    values.setText("memDefHTML", QString::fromUtf8(text));
    const QString ini = m_form.context().paths.dataFolder() + QString::fromLatin1(SettingIniName);
    if (const IoResult r = writeSetting(ini, "memDefHTML", values.stored("memDefHTML")); !r) {
        prompter.ask(PromptKind::Error, r.error, Answer::Ok);
        return false;
    }
    // The same text as reading setting.ini back would give.
    m_form.context().settings->memDefHTML = values.text("memDefHTML");
    return true;
}

bool TemplateCommands::hasDocuments() const
{
    return !m_windows.documents().isEmpty();
}

} // namespace quillon
