#include "files/file_commands.h"

#include "files/dialog_filter.h"
#include "files/document_reload.h"
#include "windows/document_windows.h"
#include "files/export_dialog.h"
#include "files/file_dialog_start.h"
#include "files/file_open.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "files/save_code.h"
#include "editor/editor.h"
#include "encoding/encoding_choices.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"

#include <QMainWindow>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace quillon {

namespace {
QString quoted(const QString &name) { return QStringLiteral("「") + name + QStringLiteral("」"); }
} // namespace

QString FileCommands::activeSavedPath() const
{
    const TMDIChild *c = m_windows.activeChild();
    return c && !c->isNew() ? c->path() : QString();
}

FileCommands::FileCommands(MainWindowHost &form, DocumentWindows &windows, FileOpener &opener, EncodingChoices &choices)
    : m_form(form), m_windows(windows), m_opener(opener), m_choices(choices)
{
    m_hooks.askOpenNames = [this] {
        auto hold = BusyGate::instance().hold();
        QFileDialog dialog(&m_form.mainWindow(), QStringLiteral("ﾌｧｲﾙを開く"));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setNameFilters(QtDialogFilters(SetDialogFilter(m_windows.fileTypeRules())));
        // With chkLastFileDir the dialog opens at the last file; else the active document's folder.
        const QString last = m_hooks.openStart ? m_hooks.openStart() : QString();
        prepareFileDialog(dialog, last.isEmpty() ? fileDialogStartFolder(activeSavedPath(), lastFileDialogFolder())
                                                 : QFileInfo(last).absolutePath());
        if (!last.isEmpty())
            dialog.selectFile(QFileInfo(last).fileName());
        const QStringList chosen = dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
        rememberFileDialogChoice(chosen);
        return chosen;
    };
    m_hooks.askSaveName = [this](const QString &proposed) -> std::optional<QString> {
        auto hold = BusyGate::instance().hold();
        QFileDialog dialog(&m_form.mainWindow(), QStringLiteral("名前を付けて保存"));
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(QtDialogFilters(SetDialogFilter(m_windows.fileTypeRules())));
        prepareFileDialog(dialog, fileDialogStartFolder(activeSavedPath(), lastFileDialogFolder()));
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        rememberFileDialogChoice(dialog.selectedFiles());
        return dialog.selectedFiles().first();
    };
    m_hooks.exportDialog = [this](const QString &path, const ExportChoices &initial,
                                  const std::function<void(const ExportChoices &)> &choose) {
        auto hold = BusyGate::instance().hold();
        TExportFile dialog(path, initial, &m_form.mainWindow());
        connect(&dialog, &TExportFile::choicesChanged, &dialog, choose);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        return ExportRequest{accepted ? dialog.action() : ExportAction::Cancelled, dialog.choices()};
    };
    installSaveCode();
    registerActions();
    buildMenu();
}

AskUnmappable FileCommands::unmappableQuestion() const
{
    Prompter *prompter = m_form.context().prompter;
    return [prompter](const QString &target, const QByteArray &text, const QList<Unmappable> &unmappable, bool html) {
        const Answers buttons = html ? (Answer::Yes | Answer::No | Answer::Cancel) : (Answer::Yes | Answer::Cancel);
        switch (prompter->ask(PromptKind::Warning, UnmappableQuestion(target, text, unmappable, html), buttons)) {
        case Answer::Yes: return UnmappableChoice::SaveAsUtf8;
        case Answer::No: return UnmappableChoice::CharacterReferences;
        default: return UnmappableChoice::Cancel;
        }
    };
}

void FileCommands::installSaveCode()
{
    m_windows.hooks().saveCode = [this](TMDIChild &c, const QString &path) -> SaveResult {
        SaveInput in;
        in.text = c.Editor1()->text();
        in.codes = DocumentCodes{c.Tag, c.lineEndCode, c.raw};
        in.choices = m_choices.state();
        in.modified = c.Editor1()->isModified();
        in.html = c.fileType == QLatin1String("html") || c.fileType == QLatin1String("php");
        in.followMetaCharset = in.html;
        const SaveOutput out = SaveCode(path, in, BackupSettings::from(*m_form.context().settings), unmappableQuestion());
        if (!out.ok)
            return SaveResult{false, out.error, out.cancelled};
        if (out.metaCharset)   // the file names its new encoding; the editor shows what was written
            c.Editor1()->replaceRange(out.metaCharset->start, out.metaCharset->length, out.metaCharset->value);
        c.Tag = out.encodingCode;
        c.lineEndCode = out.lineEndCode;
        return {};
    };
    m_windows.hooks().askSaveName = [this](TMDIChild &c) {
        return m_hooks.askSaveName(c.isNew() ? proposedNewName(c.fileType) : c.path());
    };
}

void FileCommands::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const char *caption, int tag, auto slot) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), tag);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actOpen", "ﾌｧｲﾙを開く(&O)", 0, [this] { actOpen(); });
    add("actNew", "新規作成(&N)", 0, [this] { actNew(); });
    add("actSave", "上書き保存(&D)", 1, [this] { actSave(); });
    add("actSaveAs", "名前をつけて保存(&A)", 1, [this] {
        if (const DocId doc = m_windows.activeDocument())
            saveAs(doc);
    });
    add("actSaveAll", "すべて保存(&S)", 1, [this] { actSaveAll(); });
    add("actSaveAllClose", "すべて保存して終了(&Q)", 1, [this] { actSaveAllClose(); });
    add("actExport", "文字ｺｰﾄﾞを指定して保存(&C)", 1, [this] { actExport(); });
    add("actFileReload", "編集ﾌｧｲﾙの再読み込み(&R)", 1, [this] { actFileReload(); });
}

void FileCommands::buildMenu()
{
    QMenu *file = m_form.menu(QStringLiteral("mnuFile"));
    if (!file)
        return;
    QAction *exit = m_form.actions().find(QStringLiteral("actExit"));
    for (const char *name : {"actNew", "actOpen", "", "actSave", "actSaveAs", "actSaveAll", "actSaveAllClose", "actExport", "",
                             "actFileReload", ""}) {
        if (!*name)
            file->insertSeparator(exit);
        else if (QAction *action = m_form.actions().find(QString::fromLatin1(name)))
            file->insertAction(exit, action);
    }
}

void FileCommands::actOpen()
{
    const QStringList names = m_hooks.askOpenNames();
    if (names.size() > 1) {
        auto hold = BusyGate::instance().hold();
        m_opener.openMany(names);
    } else if (names.size() == 1) {
        m_opener.FileOpen(names.first());
    }
}

DocId FileCommands::CreateNewPage(const QString &typeName)
{
    QByteArray text;
    if (typeName == QLatin1String("HTML")) {
        const Settings &settings = *m_form.context().settings;
        if (settings.memDefHTML && !settings.memDefHTML->isEmpty()) {
            text = settings.memDefHTML->toUtf8();
        } else {
            text = generatedHtmlDocument();
        }
    }
    return CreateNewPage(typeName, text);
}

QByteArray FileCommands::generatedHtmlDocument() const
{
    const SkeletonFlags flags = m_hooks.skeletonFlags ? m_hooks.skeletonFlags() : SkeletonFlags{};
    return HtmlSkeleton(flags, CharsetName(NewDocumentCodes(m_choices.state()).encodingCode));
}

DocId FileCommands::CreateNewPage(const QString &typeName, const QByteArray &text)
{
    const DocId doc = m_windows.CreateNewDocument(typeName, text);
    m_windows.StatusView();
    return doc;
}

void FileCommands::actNew()
{
    const Settings &settings = *m_form.context().settings;
    if (settings.chkAutoTemplate && m_hooks.templateDialog) {
        m_hooks.templateDialog();
        return;
    }
    CreateNewPage(settings.cmbNewFileType.isEmpty() ? QStringLiteral("HTML") : settings.cmbNewFileType);
}

bool FileCommands::isReadOnly(DocId doc) const
{
    const TMDIChild *c = m_windows.child(doc);
    return c && c->Editor1()->isReadOnly();
}

void FileCommands::reportFailure(const QString &name, const SaveResult &result)
{
    if (result.cancelled)
        return;
    m_form.context().prompter->ask(PromptKind::Error, quoted(name) + QStringLiteral("を保存できませんでした。\n") + result.error,
                                   Answer::Ok);
}

bool FileCommands::actSave()
{
    const DocId doc = m_windows.activeDocument();
    if (!doc)
        return false;
    if (m_windows.isNew(doc))
        return saveAs(doc);
    StatusNotes &notes = *m_form.context().notes;
    if (isReadOnly(doc)) {
        notes.FTPNews(QStringLiteral("読み取り専用ﾌｧｲﾙなので保存できません..."));
        return false;
    }
    const QString name = m_windows.name(doc);
    const SaveResult result = m_windows.save(doc, name);
    if (!result) {
        reportFailure(name, result);
        return false;
    }
    m_failedSaves.remove(doc);
    // Only now are the bytes on disk.
    notes.FTPNews(QStringLiteral("上書き保存 : ") + name);
    return true;
}

QString FileCommands::proposedNewName(const QString &fileType)
{
    static const std::pair<const char *, const char *> names[] = {
        {"text", "newfile.txt"}, {"html", "newfile.html"}, {"css", "newfile.css"},
        {"perl", "newfile.cgi"}, {"xml", "newfile.xml"},   {"php", "newfile.php"},
    };
    for (const auto &[type, name] : names)
        if (fileType == QLatin1String(type))
            return QString::fromLatin1(name);
    return {};
}

bool FileCommands::saveAs(DocId doc)
{
    TMDIChild *c = m_windows.child(doc);
    if (!c)
        return false;
    const QString oldName = c->path();
    const bool wasNew = c->isNew();
    std::optional<QString> chosen = m_hooks.askSaveName(wasNew ? proposedNewName(c->fileType) : oldName);
    if (!chosen || chosen->isEmpty())
        return false;
    QString target = *chosen;
    if (QFileInfo(target).suffix().isEmpty()) {
        const QString extension = GetMatchExtension(oldName, wasNew, m_windows.fileTypeRules());
        if (!extension.isEmpty())
            target += u'.' + extension;
    }
    if (!releasePath(doc, target))
        return false;
    const SaveResult result = m_windows.save(doc, target);
    if (!result) {
        reportFailure(target, result);
        return false;
    }
    m_failedSaves.remove(doc);
    if (oldName != c->path())
        m_windows.previewFiles().removeFor(oldName, wasNew);
    if (m_hooks.recent)
        m_hooks.recent(c->path());
    m_form.context().notes->FTPNews(QStringLiteral("SaveAs : ") + c->path());
    return true;
}

bool FileCommands::releasePath(DocId doc, const QString &target)
{
    const DocId other = m_windows.find(target);
    if (!other || other == doc)
        return true;
    // One window per file: two would overwrite each other's saves.
    const QString name = m_windows.name(other);
    if (m_form.context().prompter->ask(PromptKind::Confirmation,
                                       quoted(name) + QStringLiteral("は別のウィンドウで開かれています。\n"
                                                                     "そのウィンドウを閉じてから保存しますか？"),
                                       Answer::Yes | Answer::Cancel)
        != Answer::Yes)
        return false;
    m_windows.MDIWindowClose(name);
    return !m_windows.find(target);
}

FileCommands::SaveAllOutcome FileCommands::actSaveAll(bool automatic)
{
    SaveAllOutcome outcome;
    Prompter &prompter = *m_form.context().prompter;
    const QList<DocId> docs = m_windows.documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        const DocId doc = *it;
        if (!m_windows.child(doc) || isReadOnly(doc) || !m_windows.isModified(doc))
            continue;
        const QString name = m_windows.name(doc);
        if (!m_windows.isNew(doc)) {
            if (const SaveResult result = m_windows.save(doc, name); result.cancelled) {
                outcome.skipped = true;
            } else if (!result) {
                if (!automatic || !m_failedSaves.contains(doc))
                    outcome.failed.append(name);
                m_failedSaves.insert(doc);
            } else {
                m_failedSaves.remove(doc);
            }
            continue;
        }
        if (automatic && m_autoAsked.contains(doc)) {
            outcome.skipped = true; // asked once this session; the status note says it was left out
            continue;
        }
        if (automatic)
            m_autoAsked.insert(doc);
        const Answer a = prompter.ask(PromptKind::Confirmation, quoted(name) + QStringLiteral("は新規ファイルです。保存しますか？"),
                                      Answer::Yes | Answer::No | Answer::Cancel);
        if (a == Answer::Cancel) {
            outcome.cancelled = true;
            break;
        }
        if (a == Answer::No || !saveAs(doc))
            outcome.skipped = true;
    }
    StatusNotes &notes = *m_form.context().notes;
    if (outcome.cancelled) {
        notes.FTPNews(QStringLiteral("すべて保存はｷｬﾝｾﾙされました..."));
    } else if (!outcome.failed.isEmpty() || outcome.skipped) {
        notes.FTPNews(QStringLiteral("一部のﾌｧｲﾙを除いてすべて保存されました..."));
    } else {
        notes.FTPNews(QStringLiteral("ﾌｧｲﾙはすべて保存されました..."));
    }
    if (!outcome.failed.isEmpty())
        prompter.ask(PromptKind::Error, QStringLiteral("次のファイルを保存できませんでした。\n") + outcome.failed.join(u'\n'),
                     Answer::Ok);
    return outcome;
}

bool FileCommands::actSaveAllClose()
{
    Prompter &prompter = *m_form.context().prompter;
    const QList<DocId> docs = m_windows.documents();
    for (auto it = docs.crbegin(); it != docs.crend(); ++it) {
        const DocId doc = *it;
        if (!m_windows.child(doc))
            continue;
        m_windows.focus(doc);
        const QString name = m_windows.name(doc);
        if (m_windows.isModified(doc) && !isReadOnly(doc)) {
            if (m_windows.isNew(doc)) {
                const Answer a = prompter.ask(PromptKind::Confirmation,
                                              quoted(name) + QStringLiteral("は新規ファイルです。保存しますか？"),
                                              Answer::Yes | Answer::No | Answer::Cancel);
                if (a == Answer::Cancel)
                    return false;
                if (a == Answer::No)
                    continue;
                if (!saveAs(doc))
                    return false;
            } else if (const SaveResult result = m_windows.save(doc, name); !result) {
                reportFailure(name, result);
                return false;
            }
        }
        m_windows.close(doc);
    }
    m_form.mainWindow().close();
    return true;
}

void FileCommands::actFileReload()
{
    TMDIChild *c = m_windows.activeChild();
    if (!c)
        return;
    Prompter &prompter = *m_form.context().prompter;
    if (c->isNew()) {
        prompter.inform(QStringLiteral("新規ファイルです。読み直しできませんでした。"));
        return;
    }
    Editor *editor = c->Editor1();
    if (editor->isModified()
        && prompter.ask(PromptKind::Confirmation, QStringLiteral("現在編集中のファイル「") + c->path() + QStringLiteral("」を読み直しますか？"),
                        Answer::Yes | Answer::Cancel)
               != Answer::Yes)
        return;
    if (const std::optional<QString> error = ReloadDocument(m_windows, *c)) {
        prompter.ask(PromptKind::Error, *error, Answer::Ok);
        return;
    }
    if (m_hooks.fileRead)
        m_hooks.fileRead(c->id());
}

bool FileCommands::exportTo(TMDIChild &c, const QString &target)
{
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(c.path()).absoluteFilePath()) {
        const SaveResult result = m_windows.save(c.id(), target);
        if (!result)
            reportFailure(target, result);
        return bool(result);
    }
    if (!releasePath(c.id(), target))
        return false;
    // Another file: encoded here and written once, so a failure leaves no half-converted file.
    // The document keeps its own name and codes.
    SaveInput in;
    in.text = c.Editor1()->text();
    in.codes = DocumentCodes{c.Tag, c.lineEndCode, c.raw};
    in.choices = m_choices.state();
    in.modified = false; // the target is not the document's file, so no backup
    in.html = c.fileType == QLatin1String("html") || c.fileType == QLatin1String("php");
    const SaveOutput out = SaveCode(target, in, BackupSettings::from(*m_form.context().settings), unmappableQuestion());
    if (!out.ok) {
        reportFailure(target, SaveResult{false, out.error, out.cancelled});
        return false;
    }
    return true;
}

bool FileCommands::actExport()
{
    TMDIChild *c = m_windows.activeChild();
    if (!c)
        return false;
    const QString dataFolder = m_form.context().paths.dataFolder();
    ExportChoices current = LoadExportChoices(dataFolder);
    // Whatever the dialog checks is undone when this scope ends.
    EncodingChoices::Swap swap(m_choices, m_choices.state());
    const auto choose = [this](const ExportChoices &e) {
        m_choices.setSaveEncoding(ExportEncoding(e.moji));
        m_choices.setSaveLineEnd(ExportLineEnd(e.returnCode));
    };
    choose(current);
    bool saved = false;
    for (;;) {
        const ExportRequest request = m_hooks.exportDialog(c->path(), current, choose);
        if (request.action == ExportAction::Cancelled)
            return saved;
        current = request.choices;
        choose(current);
        if (request.action == ExportAction::Overwrite) {
            saved = c->isNew() ? saveAs(c->id()) : exportTo(*c, c->path());
            // A new document left without a name keeps the dialog open.
            if (c->isNew())
                continue;
        } else {
            const std::optional<QString> target = m_hooks.askSaveName(c->isNew() ? proposedNewName(c->fileType) : c->path());
            if (!target || target->isEmpty())
                continue;
            saved = exportTo(*c, *target);
        }
        break;
    }
    QString error;
    if (!SaveExportChoices(dataFolder, current, &error))
        m_form.context().prompter->ask(PromptKind::Error, error, Answer::Ok);
    return saved;
}

} // namespace quillon
