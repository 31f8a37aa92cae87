#pragma once

// The tag commands in the running editor: element and character-reference actions, lists, ruby,
// abbr, acronym and marker, closing the open element, moving between tags and over element
// ranges, removing tags, tag case, comments, line breaks to br, the formatted paste and the four
// indent commands. Each command works on the active document and is one undo step.
#include "assist/tag_edit.h"
#include "assist/tag_parser.h"

#include <QObject>

namespace quillon {

class DocumentShell;
class Editor;
class GrammarShell;
class InsertionShell;
class TMainForm;
struct InsertionTarget;

class TagCommandShell : public QObject {
    Q_OBJECT
public:
    TagCommandShell(TMainForm &form, DocumentShell &documents, GrammarShell &grammar, InsertionShell &insertion);

    // The tag attribute lists of the tag last selected by actBackTag or actNextTag.
    const ParsedTag &tagAttributes() const { return m_tagAttributes; }

    void elementAction(const QString &name);
    void characterReference(const QString &name);
    void listAction(const QString &name);
    void actRuby();
    void titledAction(const QString &element);   // actabbr, actacronym
    void actMarker();
    void actAddCloseTag();
    void actBackTag();
    void actNextTag();
    void actCheckTagRange();
    void actGoMutualTag();
    void actEraserTag();
    void actDeleteCursorTag();
    void actDeleteCursorTagSet();
    void actLowerCaseTag();
    void actUpperCaseTag();
    void actComment();
    void actDeleteComment();
    void actCommentJump();
    void actCRLFToBreak();
    void actAmendPaste();
    void actSpaceIndent();
    void actSpaceUnIndent();
    void actTabIndent();
    void actTabUnIndent();

private:
    void registerActions();
    void buildMenus();
    InsertionTarget target() const;
    EditView viewOf(const Editor &editor, const QByteArray &text) const;
    void apply(const TagCommandResult &result, const InsertionTarget &target);
    // Replaces the selection (the whole text without one) by change(old) as one undo step.
    void rewrite(const std::function<QByteArray(QByteArrayView)> &change);
    void indent(bool add, const QByteArray &unit);
    // The caret is not in a tag (or the user went on) and the grammar allows the element.
    bool mayInsertElement(const InsertionTarget &target, const char *element);
    bool elementLower() const;
    bool attributeLower() const;

    TMainForm &m_form;
    DocumentShell &m_documents;
    GrammarShell &m_grammar;
    InsertionShell &m_insertion;
    ParsedTag m_tagAttributes;
};

} // namespace quillon
