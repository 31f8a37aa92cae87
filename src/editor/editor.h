#pragma once

// The document editor: one view of a QsciScintilla document in UTF-8 with CR LF line ends.
// Positions and lengths are byte offsets of the document; columns, sizes and the fixed wrap width
// are display widths (see display_width.h). Rows count from 0.
#include <QByteArray>
#include <QByteArrayView>
#include <QWidget>

class QsciScintilla;

namespace quillon {

class Editor : public QWidget {
    Q_OBJECT
public:
    static constexpr int BookmarkCount = 10;

    enum class WrapMode { None, WindowEdge, FixedWidth };

    explicit Editor(QWidget *parent = nullptr);
    ~Editor() override;

    // The widget itself, for lexers, key handling and focus. Prefer the calls below for text.
    QsciScintilla *view() const { return m_view; }

    // Whole text. Replaces the document without an undo step, empties the undo history and marks
    // the document unmodified. Bytes go in unchanged (NUL included), so raw documents round-trip.
    void setText(QByteArrayView bytes);
    // setText in pieces, for large files: beginLoad with the exact total size, the pieces in
    // order, then endLoad. No whole copy of the text is needed besides the editor's own.
    void beginLoad(qsizetype totalBytes);
    void appendLoaded(QByteArrayView bytes);
    void endLoad();
    QByteArray text() const;
    qsizetype length() const;
    QByteArray textRange(qsizetype start, qsizetype length) const;
    // The same bytes in the control's own buffer, without a copy: valid until the next change of
    // the text (a whole-text conversion reads the text once this way before it replaces it).
    QByteArrayView rangeView(qsizetype start, qsizetype length) const;
    // One undo step; the caret ends after the new text.
    void replaceRange(qsizetype start, qsizetype length, QByteArrayView bytes);
    // The same, with the caret put at caretAfter without scrolling: on a very long line the scroll
    // to the caret lays out the whole line.
    void replaceRange(qsizetype start, qsizetype length, QByteArrayView bytes, qsizetype caretAfter);
    void replaceSelection(QByteArrayView bytes);

    // Selection (anchor-independent: start is the lower end). A box selection reports its outer
    // range.
    qsizetype selectionStart() const;
    qsizetype selectionLength() const;
    bool hasSelection() const { return selectionLength() > 0; }
    void setSelection(qsizetype start, qsizetype length);
    QByteArray selectedText() const;
    qsizetype caretPosition() const;
    void setCaretPosition(qsizetype position);
    // Moves the caret without scrolling the view to it.
    void placeCaret(qsizetype position);

    // Caret row and column. The column is in display widths from the row start.
    int caretRow() const;
    int caretColumn() const;
    int caretCharacterColumn() const;
    // Puts the caret at a display column of a row; a column inside a wide character, or past the
    // row end, lands on that character's start or the row end.
    void setCaret(int row, int column);
    int rowCount() const;
    QByteArray rowText(int row) const; // without its line end
    qsizetype rowStart(int row) const;

    // First row shown (document row, also when wrapping) and the horizontal scroll in columns.
    int topRow() const;
    void setTopRow(int row);
    int topColumn() const;
    void setTopColumn(int column);

    // Sizes the user sees.
    qsizetype textDisplayWidth() const;
    qsizetype selectionDisplayWidth() const;
    qsizetype characterCount() const;

    // Bookmarks 0-9: at most one row each; they move with the text as it is edited.
    void setBookmark(int number, int row);
    void clearBookmark(int number);
    int bookmarkRow(int number) const; // -1 when not set

    // Undo and redo. Group the edits of one command with UndoGroup so that they undo as one step.
    bool canUndo() const;
    bool canRedo() const;
    void undo();
    void redo();
    void clearUndoHistory();
    void beginUndoAction();
    void endUndoAction();
    // The history is unlimited; the setting is kept only so that it can be shown and saved.
    void setUndoLimit(int steps) { m_undoLimit = steps; }
    int undoLimit() const { return m_undoLimit; }

    bool isModified() const;
    // After a save: the current state becomes the unmodified one. (The editor cannot mark an
    // unchanged text as modified; the document keeps that flag if it needs one.)
    void markSaved();

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);

    // Fixed-width wrapping wraps at columns display columns (at least 1), or at the window edge
    // when the window is narrower.
    void setWrapMode(WrapMode mode, int columns = 80);
    WrapMode wrapMode() const { return m_wrapMode; }
    int wrapColumns() const { return m_wrapColumns; }

    void setOverwriteMode(bool on);
    bool overwriteMode() const;

    // A new line starts with the indentation of the line before it.
    void setAutoIndent(bool on);
    bool autoIndent() const;

    // Whole rows and columns the window shows (for the scrolling rule of the jumps).
    int visibleRows() const;
    int visibleColumns() const;

    // In box mode every selection made by mouse or keyboard is rectangular.
    void setBoxSelection(bool on);
    bool boxSelection() const { return m_boxSelection; }
    bool selectionIsBox() const;

    // Makes this editor a second view of other's document (the split editor): text, undo history,
    // modified state and bookmarks are shared; caret, selection and scrolling are this view's own.
    // The document lives as long as one of the views does.
    void showDocumentOf(const Editor &other);

    // Width of one column in pixels for the current font.
    int columnWidth() const;

signals:
    void modificationChanged(bool modified);
    void caretMoved();
    void selectionChanged();
    void textChanged();
    // setText replaced the whole text (its insertion sends no change notice of the control).
    void textReplaced();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void applyFixedWrapMargin();
    void onSelectionChanged();
    void onModified(int position, int modificationType, const char *text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLinesAdded);
    void adjustCounts(qsizetype start, qsizetype end, bool inserted);
    unsigned char byteAt(qsizetype position) const;

    QsciScintilla *m_view;
    WrapMode m_wrapMode = WrapMode::None;
    int m_wrapColumns = 80;
    int m_undoLimit = 64;
    bool m_boxSelection = false;
    bool m_convertingSelection = false;
    // Whole-text display width and character count; -1 until asked for, then kept up to date
    // from the change notices so that an edit costs what it changed, not the document's size.
    mutable qsizetype m_widthCache = -1;
    mutable qsizetype m_charCache = -1;
    // While loading: the read-only state and change notices to restore afterwards.
    bool m_loadReadOnly = false;
    long m_loadEventMask = 0;
};

// Makes the edits of one command a single undo step.
class UndoGroup {
public:
    explicit UndoGroup(Editor &editor) : m_editor(editor) { m_editor.beginUndoAction(); }
    ~UndoGroup() { m_editor.endUndoAction(); }
    UndoGroup(const UndoGroup &) = delete;
    UndoGroup &operator=(const UndoGroup &) = delete;

private:
    Editor &m_editor;
};

} // namespace quillon
