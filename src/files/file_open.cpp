#include "files/file_open.h"

#include "windows/document_windows.h"
#include "windows/mdi_child.h"
#include "files/multimedia_file_type.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "settings/settings.h"

#include <QFileInfo>

namespace quillon {

FileOpener::FileOpener(DocumentWindows &windows, Prompter &prompter, const Settings &settings)
    : m_windows(windows), m_prompter(prompter), m_settings(settings)
{
}

void FileOpener::FileOpen(const QString &path)
{
    open(path, false);
}

void FileOpener::openMany(const QStringList &paths)
{
    for (const QString &path : paths)
        if (QFileInfo(path).isFile())
            open(path, true);
}

bool FileOpener::acceptClass(const QString &path, bool many)
{
    const QString filter = m_hooks.dialogFilter ? m_hooks.dialogFilter() : QString();
    const int kind = GetMMFileType(path, filter, m_settings.txtArrowImageExt);
    if (many)
        return kind == OpenClassText;
    switch (kind) {
    case OpenClassImage:
        if (!(m_hooks.insertImage && m_hooks.insertImage(path)))
            m_prompter.inform(QStringLiteral("画像形式です。開けません。"));
        return false;
    case OpenClassSound:
        m_prompter.inform(QStringLiteral("サウンド形式です。開けません。"));
        return false;
    case OpenClassFlash:
        if (!(m_hooks.insertFlash && m_hooks.insertFlash(path)))
            m_prompter.inform(QStringLiteral("Flash形式です。開けません。"));
        return false;
    case OpenClassProgram:
        m_prompter.inform(QStringLiteral("実行ファイルは開けません。"));
        return false;
    case OpenClassUnregistered:
        return m_prompter.ask(PromptKind::Warning,
                              QStringLiteral("アプリケーションで登録されていない形式のファイルです。開きますか？"),
                              Answer::Yes | Answer::No)
               == Answer::Yes;
    default:
        return true;
    }
}

void FileOpener::open(const QString &path, bool many)
{
    if (path.contains(QStringLiteral(">>")) && !QFileInfo(path).isAbsolute()) {
        // A new-document name: "Nontitle1 >> [ HTML ]"; a real file may carry ">>" too.
        const int open = path.indexOf(QStringLiteral("[ ")), close = path.lastIndexOf(QStringLiteral(" ]"));
        if (!m_windows.MDIFocus(path) && open >= 0 && close > open)
            m_windows.CreateNewDocument(path.mid(open + 2, close - open - 2));
        return;
    }
    if (QFileInfo(path).isDir()) {
        // From the command line, a drop, the recent list or a hand-over: a folder is no document.
        m_prompter.ask(PromptKind::Error, QStringLiteral("「") + path + QStringLiteral("」はフォルダです。開けません。"),
                       Answer::Ok);
        return;
    }
    if (!acceptClass(path, many))
        return;
    if (m_windows.find(path)) {
        if (m_hooks.recent)
            m_hooks.recent(m_windows.name(m_windows.find(path)));
        m_windows.MDIFocus(path);
        return;
    }
    if (IsPreview(path))
        return;
    const QFileInfo info(path);
    const qint64 limit = qint64(m_settings.txtLimitFileSize) * 1024;
    // A limit of 0 means no limit: asking about every file, even an empty one, helps nobody.
    if (limit > 0 && info.isFile() && info.size() >= limit) {
        const QString question = QStringLiteral("ファイル「") + path + QStringLiteral("」は、サイズが ")
                                 + QString::number(m_settings.txtLimitFileSize)
                                 + QStringLiteral("KB以上あります。それでも開きますか？");
        if (m_prompter.ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No) != Answer::Yes)
            return;
    }
    QString error;
    const DocId doc = m_windows.CreateMDIChild(path, &error);
    if (!doc) {
        m_prompter.ask(PromptKind::Error, error, Answer::Ok);
        return;
    }
    if (m_hooks.recent)
        m_hooks.recent(m_windows.name(doc));
    // The permission bits stand for the read-only attribute; opening never changes them.
    if (info.isFile() && !info.isWritable())
        m_windows.setReadOnly(doc, true);
}

} // namespace quillon
