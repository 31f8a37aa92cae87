#pragma once

// What an editor draws besides its text and that the control has no single switch for:
// line numbers counted from 0 or with leading zeros (margin text of the rows on screen), the
// "[EOF]" mark under the last row (an annotation that moves along as rows come and go), an
// underline below the caret's row, and a blank strip above the text (the top margin).
#include <QColor>
#include <QObject>

class QWidget;

namespace quillon {

class Editor;

class EditorDecorations : public QObject {
    Q_OBJECT
public:
    static constexpr int EofStyle = 250; // a style no lexer uses
    static constexpr int LineNumberMargin = 0;

    // One per editor (each view of a split has its own); created on first use.
    static EditorDecorations &of(Editor &editor);

    // Numbering from 0 and leading zeros need margin text; plain numbering uses the control's own.
    void setLineNumbers(bool visible, bool zeroBase, bool zeroLead, int extraWidth);
    void setEofMark(bool on, const QColor &color);
    void setCaretUnderline(bool on, const QColor &color);
    void setTopMargin(int pixels, const QColor &color);

    bool customNumbers() const { return m_customNumbers; }
    bool eofMark() const { return m_eof; }
    QWidget *underline() const { return m_underline; }
    QWidget *topMargin() const { return m_top; }
    // The text a custom-numbered row shows.
    QString numberText(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EditorDecorations(Editor &editor);
    void onUpdate();
    void onLinesChanged();
    void updateNumberWidth();
    void placeEof();
    void placeUnderline();

    Editor &m_editor;
    bool m_numbers = true;
    bool m_customNumbers = false, m_zeroBase = false, m_zeroLead = false;
    int m_extraWidth = 0;
    int m_digits = 0;
    bool m_eof = false;
    bool m_underlineOn = false;
    int m_eofRow = -1;
    QWidget *m_underline = nullptr;
    QWidget *m_top = nullptr;
};

} // namespace quillon
