#pragma once

// FileOpen: the one way a path becomes a document window, for the open command, the command
// line, hand-overs, dropped files, recent files and restoring.
#include "platform/document_opener.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quillon {

class DocumentWindows;
class Prompter;
struct Settings;

class FileOpener : public DocumentOpener {
public:
    struct Hooks {
        std::function<QString()> dialogFilter;           // the internal filter string
        std::function<void(const QString &)> recent;     // records an opened path
        // Inserting a dropped picture or Flash file into the active document; false when the
        // document cannot take it.
        std::function<bool(const QString &)> insertImage;
        std::function<bool(const QString &)> insertFlash;
    };

    FileOpener(DocumentWindows &windows, Prompter &prompter, const Settings &settings);
    Hooks &hooks() { return m_hooks; }

    void FileOpen(const QString &path) override;
    // Several files from the open dialog: only openable text files, others skipped silently.
    void openMany(const QStringList &paths);

private:
    void open(const QString &path, bool many);
    bool acceptClass(const QString &path, bool many);

    DocumentWindows &m_windows;
    Prompter &m_prompter;
    const Settings &m_settings;
    Hooks m_hooks;
};

} // namespace quillon
