#pragma once

#include "windows/document_registry.h"

#include <functional>

namespace quillon {

class Prompter;

// The questions about unsaved documents when the main window closes. Pure logic over the
// document registry and the prompter, so every walk runs headless in tests.
class ExitSequence {
public:
    struct Hooks {
        // Records a saved name in the recent files.
        std::function<void(const QString &path)> recent;
        // Writes "restore.dat" (reopening at the next start).
        std::function<void()> writeRestore;
    };

    ExitSequence(DocumentRegistry &docs, Prompter &prompter, Hooks hooks = {})
        : m_docs(docs), m_prompter(prompter), m_hooks(std::move(hooks)) {}

    // True when the program may end. lintRunning is cleared when the user agrees to stop it.
    bool run(bool restoreOnNextStart, bool &lintRunning);

private:
    bool restoreWalk();
    bool closeWalk();
    // Saves and reports a failure; the document stays open and modified on failure.
    bool saveOrReport(DocId doc, const QString &path);

    DocumentRegistry &m_docs;
    Prompter &m_prompter;
    Hooks m_hooks;
    bool m_yesToAll = false;
    bool m_noToAll = false;
};

} // namespace quillon
