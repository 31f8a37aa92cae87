#pragma once

// Test text with the caret written as "‸" and a selection as "«…»", and the same marks written
// back into a result.
#include "assist/tag_edit.h"

#include <QByteArray>

namespace quillon::testing {

struct Marked {
    QByteArray text;
    ByteSpan selection;   // length 0: the caret
};

inline Marked parseMarks(QByteArray marked)
{
    const QByteArray open = "«", close = "»", caret = "‸";
    Marked m;
    const qsizetype a = marked.indexOf(open);
    if (a >= 0) {
        marked.remove(a, open.size());
        const qsizetype b = marked.indexOf(close);
        marked.remove(b, close.size());
        m.selection = {a, b - a};
    } else {
        const qsizetype c = marked.indexOf(caret);
        if (c >= 0) {
            marked.remove(c, caret.size());
            m.selection = {c, 0};
        } else {
            m.selection = {marked.size(), 0};
        }
    }
    m.text = marked;
    return m;
}

inline QByteArray withMarks(QByteArray text, ByteSpan selection)
{
    if (selection.length == 0)
        return text.insert(selection.start, "‸");
    text.insert(selection.end(), "»");
    return text.insert(selection.start, "«");
}

// The view of a marked text; the caret stands at the selection's end.
inline EditView viewOf(const Marked &m)
{
    return EditView{m.text, m.selection.start, m.selection.length, m.selection.end()};
}

// The text after a command's answer, with its selection marked; "unchanged" marks no answer.
inline QByteArray outcome(const Marked &m, const TagCommandResult &result)
{
    if (const auto *edit = std::get_if<TextEdit>(&result)) {
        QByteArray text = m.text;
        text.replace(edit->start, edit->length, edit->text);
        return withMarks(text, edit->select);
    }
    if (const auto *select = std::get_if<SelectSpan>(&result))
        return withMarks(m.text, select->span);
    if (const auto *notice = std::get_if<TagNotice>(&result))
        return "notice: " + notice->text.toUtf8();
    if (std::holds_alternative<std::monostate>(result))
        return "unchanged";
    return "insertion";
}

} // namespace quillon::testing
