#pragma once

#include "platform/document_opener.h"

namespace quillon {

class DocumentWindows;
class Prompter;

// The simple FileOpen until the full opening commands exist: an open document is brought to the
// front, any other path gets a document window with its decoded text. When QUILLON_OPEN_LOG names
// a file, each path is appended there (the start-up tests read it).
class WindowFileOpener : public DocumentOpener {
public:
    WindowFileOpener(DocumentWindows &windows, Prompter &prompter) : m_windows(windows), m_prompter(prompter) {}
    void FileOpen(const QString &path) override;

private:
    DocumentWindows &m_windows;
    Prompter &m_prompter;
};

} // namespace quillon
