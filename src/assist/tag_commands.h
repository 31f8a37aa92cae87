#pragma once

// The tag commands that rewrite text or build markup from a few inputs: removing tags, comments,
// line breaks to br, character references, lists, ruby, abbr and acronym.
#include "active_grammar.h"
#include "tag_edit.h"

#include <vector>

namespace quillon {

// actEraserTag's rewrite: every tag removed, then &nbsp; &amp; &lt; &gt; decoded in one pass. A
// "<" with no later ">" stays.
QByteArray eraseTags(QByteArrayView text);

// actDeleteComment: the comment around the caret replaced by its trimmed inner text, or the
// message that none was found.
inline constexpr const char *kNoCommentFound = "該当するコメントが見つかりませんでした。";
TagCommandResult actDeleteComment(const EditView &view);

// The comments of a text for the comment jump list.
struct CommentEntry {
    qsizetype byteOffset = 0;     // of its "<!--"
    qsizetype displayOffset = 0;  // the display width of the text before it
    QByteArray text;              // up to "-->", trimmed
};
std::vector<CommentEntry> listComments(QByteArrayView text);

// actCRLFToBreak's rewrite: `br` before every CR LF.
QByteArray lineBreaksToBr(QByteArrayView text, QByteArrayView br);
// The br tag in the tag case: "<br />" under XHTML, "<br>" with lower-case elements, else "<BR>".
QByteArray breakTag(bool xhtml, bool elementLower);

// The twelve character-reference actions: "&" + name + ";" ("copyright" gives "&copy;").
QByteArray characterReference(QByteArrayView actionName);
bool isCharacterReferenceAction(QByteArrayView actionName);

// actUL, actOL, actDL, actIndentParagraph: the pair for the previous tag (lower case), with the
// selection trimmed first.
TagCommandResult listAction(QByteArrayView actionName, const EditView &view);

// actRuby's text: %k, %h and %s replaced in one pass (nothing inserted is read again).
QByteArray rubyText(QByteArrayView format, QByteArrayView base, QByteArrayView reading, QByteArrayView extra);
// actabbr / actacronym: the start tag with the full text as its title (quoted through
// TagBuilder), before the tag case is applied.
QByteArray titledStartTag(QByteArrayView element, QByteArrayView title);

} // namespace quillon
