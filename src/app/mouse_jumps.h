#pragma once

// The mouse in the document editors: a double click opens an address or a mail address (after a
// question) or selects one word; releasing the right button pastes when the settings ask for it;
// Ctrl+click follows a link, an anchor, a class or id to its style rule, or a Perl sub or PHP
// function to its declaration.
#include "assist/style_rule_locator.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

namespace quillon {

class DocumentShell;
class Editor;
class TMainForm;
class TMDIChild;

class MouseJumps : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The folder a link path starting with "/" is taken from. Default: the document's own
        // folder (empty for a never-saved document); projects give their root folder.
        std::function<QString(const TMDIChild &)> siteRoot;
        // Finds the rule of a class or id; finds nothing until style sheets are read.
        StyleRuleLocator *styleRules = nullptr;
    };

    MouseJumps(TMainForm &form, DocumentShell &documents);
    Hooks &hooks() { return m_hooks; }

    // Each returns true when it did something; position is where the mouse was released.
    bool doubleClick(TMDIChild &child, Editor &editor, qsizetype position);
    bool ctrlClick(TMDIChild &child, Editor &editor, qsizetype position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(Editor *editor);
    bool followLink(TMDIChild &child, Editor &editor, const QByteArray &text, qsizetype caret);
    bool selectAnchor(Editor &editor, std::string_view fragment);
    bool jumpToStyleRule(TMDIChild &child, const QByteArray &text, std::size_t tokenStart,
                         std::string_view attribute, std::string_view value);
    // Opens path as a document when the editor opens files of its kind; true when it is then the
    // active document.
    bool openDocument(const QString &path, bool reportKind);

    TMainForm &m_form;
    DocumentShell &m_documents;
    Hooks m_hooks;
    NoStyleRuleLocator m_noStyleRules;
};

} // namespace quillon
