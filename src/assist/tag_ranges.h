#pragma once

// Finding tags and the ranges of elements in markup bytes: the tag around the caret, the previous
// and next tag, and the element that a start or end tag opens or closes. Comments and CDATA
// sections are passed over whole; a tag ends at its first ">" outside quoted values.
#include "active_grammar.h"
#include "tag_edit.h"

#include <optional>

namespace quillon {

// One past the end of the markup that starts with the "<" at `lt`: a comment through its "-->",
// a CDATA section through its "]]>", any other tag through its first ">" outside quotes. -1 when
// it is not closed.
qsizetype markupEnd(QByteArrayView text, qsizetype lt);

// Selection: the tag that holds the caret, from its "<" through its ">".
std::optional<ByteSpan> Selection(QByteArrayView text, qsizetype caret);

// The range of the element whose start or end tag is the nearest "<" left of the caret.
struct TagRange {
    ByteSpan range;
    bool single = false;      // one tag only: a comment, CDATA, an empty element, a declaration
    bool fromEndTag = false;  // the search started from the end tag
    qsizetype innerStart = 0; // after the first tag
    qsizetype innerEnd = 0;   // at the "<" of the last tag
};
std::optional<TagRange> findTagRange(QByteArrayView text, qsizetype caret, const ActiveGrammar &grammar);

// actCheckTagRange: selects the range. actGoMutualTag: the caret to its other end.
TagCommandResult actCheckTagRange(const EditView &view, const ActiveGrammar &grammar);
TagCommandResult actGoMutualTag(const EditView &view, const ActiveGrammar &grammar);
// actDeleteCursorTag: deletes the tag around the caret.
TagCommandResult actDeleteCursorTag(const EditView &view);
// actDeleteCursorTagSet: deletes a single tag, or both tags of the range, keeping what is between.
TagCommandResult actDeleteCursorTagSet(const EditView &view, const ActiveGrammar &grammar);
// actBackTag / actNextTag: select the tag before the selection or after it.
TagCommandResult actBackTag(const EditView &view);
TagCommandResult actNextTag(const EditView &view);

} // namespace quillon
