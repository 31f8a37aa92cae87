#pragma once

// What a tag command asks of the document: one replacement, a new selection, an insertion through
// the insertion primitives, or a note. Commands are pure functions over the text and the
// selection; the shell applies the answer as one undo step.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

namespace quillon {

// The document as a command sees it. `caret` is where the caret stands (either end of the
// selection).
struct EditView {
    QByteArrayView text;
    qsizetype selectionStart = 0;
    qsizetype selectionLength = 0;
    qsizetype caret = 0;

    qsizetype selectionEnd() const { return selectionStart + selectionLength; }
    bool hasSelection() const { return selectionLength > 0; }
};

struct ByteSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    friend bool operator==(const ByteSpan &, const ByteSpan &) = default;
};

// Replace [start, start + length) by `text`, then select `select` (length 0: the caret only).
struct TextEdit {
    qsizetype start = 0;
    qsizetype length = 0;
    QByteArray text;
    ByteSpan select;
    friend bool operator==(const TextEdit &, const TextEdit &) = default;
};

// Only the selection (or the caret) moves.
struct SelectSpan {
    ByteSpan span;
    friend bool operator==(const SelectSpan &, const SelectSpan &) = default;
};

// An insertion through the primitives, which check the grammar and record the last insertion.
struct InsertPair {
    enum class Via { Tag, Tag2, ShortCut, Letter };
    Via via = Via::Tag2;
    QByteArray before;   // the template for ShortCut, the text for Letter
    QByteArray after;
    // Set first (the list commands shrink the selection before they look at the markup).
    std::optional<ByteSpan> selectFirst;
    friend bool operator==(const InsertPair &, const InsertPair &) = default;
};

// A message: a status note or a message box.
struct TagNotice {
    QString text;
    bool messageBox = false;
    friend bool operator==(const TagNotice &, const TagNotice &) = default;
};

using TagCommandResult = std::variant<std::monostate, TextEdit, SelectSpan, InsertPair, TagNotice>;

} // namespace quillon
