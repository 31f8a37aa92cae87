#pragma once

// Special character input: while actSpecialCharMode is checked (or panel 5 says "特殊"), a typed
// blank, '"', '&', '\'', '<' or '>' goes in as its entity, and Backspace right after one of those
// entities takes it whole. Input-method commits are left alone: "＜" from the input method is a
// character the author chose.
#include <QObject>

namespace quillon {

class DocumentShell;
class Editor;
class TMainForm;

class SpecialCharMode : public QObject {
    Q_OBJECT
public:
    SpecialCharMode(TMainForm &form, DocumentShell &documents);

    bool isOn() const;
    void actSpecialCharMode(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(Editor *editor);
    // Each returns true when it handled the key.
    bool typeEntity(Editor &editor, char typed);
    bool backspace(Editor &editor);

    TMainForm &m_form;
    DocumentShell &m_documents;
};

} // namespace quillon
