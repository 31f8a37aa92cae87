#include "files/document_reload.h"

#include "windows/document_windows.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "encoding/text_codec.h"

#include <array>

namespace quillon {

std::optional<QString> ReloadDocument(DocumentWindows &windows, TMDIChild &c)
{
    auto result = RecognizeAndDecodeFile(c.path(), true);
    if (const auto *failure = std::get_if<FileError>(&result))
        return failure->message;
    const DecodedText &decoded = std::get<DecodedText>(result);
    Editor *editor = c.Editor1();

    std::array<int, Editor::BookmarkCount> marks{};
    for (int i = 0; i < Editor::BookmarkCount; ++i)
        marks[size_t(i)] = editor->bookmarkRow(i);
    struct View { Editor *editor; qsizetype caret; int top; };
    QList<View> views;
    for (Editor *e : {c.Editor1(), c.splitEditor()})
        if (e)
            views.append({e, e->caretPosition(), e->topRow()});

    const bool readOnly = editor->isReadOnly();
    editor->setReadOnly(false);
    {
        UndoGroup group(*editor);
        editor->replaceRange(0, editor->length(), decoded.text);
    }
    editor->setReadOnly(readOnly);

    const int rows = editor->rowCount();
    for (int i = 0; i < Editor::BookmarkCount; ++i)
        if (marks[size_t(i)] >= 0)
            editor->setBookmark(i, std::min(marks[size_t(i)], rows - 1));
    for (const View &v : views) {
        v.editor->setCaretPosition(std::min(v.caret, v.editor->length()));
        v.editor->setTopRow(v.top);
    }
    c.Tag = decoded.encodingCode;
    c.raw = decoded.raw;
    editor->markSaved();
    windows.refreshStatus(c.id());
    return std::nullopt;
}

} // namespace quillon
