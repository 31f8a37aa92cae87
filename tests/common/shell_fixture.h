#pragma once

// A real main window with its document shell over a temporary data folder; the save dialog
// answers from saveNames, questions from the scripted prompter.
#include "app/document_shell.h"
#include "windows/file_tab_bar.h"
#include "app/main_form.h"
#include "windows/mdi_child.h"
#include "windows/status_panels.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/settings.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace quillon::testing {

struct Shell {
    QTemporaryDir dir;
    AppPaths paths;
    StatusNotes notes;
    ScriptedPrompter prompter;
    Settings settings;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<DocumentShell> shell;
    QStringList saveNames; // answers of the save dialog, in order

    // adjust changes the settings read from the fresh data folder before the window is made.
    explicit Shell(const std::function<void(Settings &)> &adjust = {})
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("QUILLON_DATA_DIR"), dir.path() + QStringLiteral("/data"));
        paths = AppPaths::resolve(dir.path() + QStringLiteral("/program"), env);
        paths.ensureDataFolder();
        settings = SetValue(paths.dataFolder());
        if (adjust)
            adjust(settings);
        form = std::make_unique<TMainForm>(ShellContext{paths, &prompter, &notes, nullptr, nullptr, &settings});
        shell = std::make_unique<DocumentShell>(*form);
        shell->files().hooks().askSaveName = [this](const QString &) -> std::optional<QString> {
            if (saveNames.isEmpty())
                return std::nullopt;
            return saveNames.takeFirst();
        };
        QString error;
        form->FormCreate(&error);
        form->Initialize();
        form->show();
    }
    ~Shell() { shell.reset(); }

    DocumentWindows &docs() { return shell->windows(); }
    FileTabBar &tabs() { return form->fileTabs(); }
    QAction *action(const char *name) { return form->actions().find(QString::fromLatin1(name)); }
    QString panel(int i) { return form->statusPanels().text(i); }
    FileCommands &files() { return shell->files(); }
    QString path(const QString &relative) const { return dir.path() + u'/' + relative; }
    QString write(const QString &relative, const QByteArray &bytes)
    {
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write fixture");
        f.write(bytes);
        return QFileInfo(p).canonicalFilePath();
    }
    DocId open(const QString &relative, const QByteArray &bytes = "<p>x</p>\r\n")
    {
        return docs().CreateMDIChild(write(relative, bytes));
    }
    Editor *editor() { return docs().activeChild()->Editor1(); }
    // Types over the whole text, so the document is modified.
    void edit(const QByteArray &text) { editor()->replaceRange(0, editor()->length(), text); }
    QStringList recent() { return shell->recentMenu().files().load(); }
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace quillon::testing
