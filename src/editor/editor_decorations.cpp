/*
 * Keeps one EditorDecorations per editor as a child QObject, found or created by of(). The setters
 * store their options and push them to the view. After that, the view's update-UI signal,
 * line-count changes, the editor's textReplaced signal and viewport resizes call onUpdate and
 * onLinesChanged. These re-place the caret underline, resize the number margin, move the EOF
 * annotation and rewrite stale margin numbers for the rows on screen. The object also owns two
 * plain strips: the underline inside the viewport and the top margin placed above the view in the
 * editor's layout.
 */
#include "editor/editor_decorations.h"

#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {

using Base = QsciScintillaBase;

// A strip that only shows a colour and lets the mouse through.
QWidget *colourStrip(QWidget *parent, const QString &name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(name);
    // Mouse events pass through the strip, so clicks on the underline still reach the text beneath
    // it.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setAutoFillBackground(true);
    // Strips start hidden; only setCaretUnderline and setTopMargin show them.
    w->hide();
    return w;
}

// The strip fills itself from the Window role, because colourStrip turned on auto-fill.
void paintStrip(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
}

// Counts decimal digits with a minimum of 1: 1234 gives 4, and 0 or any negative gives 1.
int digitCount(long n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

} // namespace

EditorDecorations &EditorDecorations::of(Editor &editor)
{
    // The type lookup among direct children is what makes this object unique per editor.
    if (auto *d = editor.findChild<EditorDecorations *>(QString(), Qt::FindDirectChildrenOnly))
        return *d;
    return *new EditorDecorations(editor);
}

EditorDecorations::EditorDecorations(Editor &editor) : QObject(&editor), m_editor(editor)
{
    QsciScintilla *view = editor.view();
    m_underline = colourStrip(view->viewport(), QStringLiteral("caretUnderline"));
    m_top = colourStrip(&editor, QStringLiteral("topMargin"));
    m_top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The top strip is inserted only when the editor's layout is a QVBoxLayout. It goes in at the
    // view's index, so it sits directly above the view.
    if (auto *layout = qobject_cast<QVBoxLayout *>(editor.layout()))
        layout->insertWidget(layout->indexOf(view), m_top);
    connect(view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { onUpdate(); });
    connect(view, &QsciScintilla::linesChanged, this, &EditorDecorations::onLinesChanged);
    connect(&editor, &Editor::textReplaced, this, &EditorDecorations::onLinesChanged);
    // A resize brings other rows on screen and moves the underline's right end.
    view->viewport()->installEventFilter(this);
}

bool EditorDecorations::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        onUpdate();
    // Returns the base result, so resize events still reach the viewport after onUpdate runs.
    return QObject::eventFilter(watched, event);
}

QString EditorDecorations::numberText(int row) const
{
    const int n = m_zeroBase ? row : row + 1;
    // Row 6 with both options gives "0006", and with neither gives "7". The padding never
    // truncates, so 12345 stays five digits.
    return m_zeroLead ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : QString::number(n);
}

void EditorDecorations::setLineNumbers(bool visible, bool zeroBase, bool zeroLead, int extraWidth)
{
    QsciScintilla *view = m_editor.view();
    m_numbers = visible;
    m_zeroBase = zeroBase;
    m_zeroLead = zeroLead;
    m_extraWidth = extraWidth;
    // Margin text is needed only for a visible margin with a non-default option; plain numbering
    // stays with SC_MARGIN_NUMBER.
    m_customNumbers = visible && (zeroBase || zeroLead);
    view->SendScintilla(Base::SCI_SETMARGINTYPEN, LineNumberMargin,
                        m_customNumbers ? long(Base::SC_MARGIN_RTEXT) : long(Base::SC_MARGIN_NUMBER));
    // Drops margin text left over from an earlier custom numbering.
    if (!m_customNumbers)
        view->SendScintilla(Base::SCI_MARGINTEXTCLEARALL);
    // Zeroing the cached count forces updateNumberWidth to measure again even when the digit count
    // is unchanged, since extraWidth may differ.
    m_digits = 0;
    updateNumberWidth();
    onUpdate();
}

void EditorDecorations::updateNumberWidth()
{
    QsciScintilla *view = m_editor.view();
    if (!m_numbers) {
        view->SendScintilla(Base::SCI_SETMARGINWIDTHN, LineNumberMargin, 0L);
        return;
    }
    // Room for four digits at least, more as the document grows.
    const int digits = std::max(m_zeroLead ? 4 : 3, digitCount(view->SendScintilla(Base::SCI_GETLINECOUNT))) + 1;
    if (digits == m_digits)
        return;
    m_digits = digits;
    // The margin is the pixel width of that many nines in the line-number style, plus the extra
    // padding.
    const long width = view->SendScintilla(Base::SCI_TEXTWIDTH, Base::STYLE_LINENUMBER,
                                           QByteArray(digits, '9').constData());
    view->SendScintilla(Base::SCI_SETMARGINWIDTHN, LineNumberMargin, width + m_extraWidth);
}

void EditorDecorations::setEofMark(bool on, const QColor &color)
{
    QsciScintilla *view = m_editor.view();
    m_eof = on;
    view->SendScintilla(Base::SCI_STYLESETFORE, EofStyle, color);
    // The control's colours are 0xBBGGRR.
    const long back = view->SendScintilla(Base::SCI_STYLEGETBACK, Base::STYLE_DEFAULT);
    // The EOF style copies the default style's background, so the annotation doesn't stand out
    // from the page.
    view->SendScintilla(Base::SCI_STYLESETBACK, EofStyle, QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    // Switching the mark off hides every annotation of this view.
    view->SendScintilla(Base::SCI_ANNOTATIONSETVISIBLE, on ? long(Base::ANNOTATION_STANDARD) : 0L);
    placeEof();
}

void EditorDecorations::placeEof()
{
    QsciScintilla *view = m_editor.view();
    const int rows = int(view->SendScintilla(Base::SCI_GETLINECOUNT));
    const int last = rows - 1;
    // The annotation belongs to the document, shared by the views of a split; rows before the
    // last one never keep it.
    if (m_eofRow >= 0 && m_eofRow < rows && m_eofRow != last)
        view->SendScintilla(Base::SCI_ANNOTATIONSETTEXT, m_eofRow, static_cast<const char *>(nullptr));
    if (m_eof) {
        view->SendScintilla(Base::SCI_ANNOTATIONSETTEXT, last, "[EOF]");
        view->SendScintilla(Base::SCI_ANNOTATIONSETSTYLE, last, long(EofStyle));
        m_eofRow = last;
    } else if (m_eofRow == last) {
        view->SendScintilla(Base::SCI_ANNOTATIONSETTEXT, last, static_cast<const char *>(nullptr));
        m_eofRow = -1;
    }
}

void EditorDecorations::setCaretUnderline(bool on, const QColor &color)
{
    m_underlineOn = on;
    paintStrip(m_underline, color);
    m_underline->setVisible(on);
    placeUnderline();
}

void EditorDecorations::setTopMargin(int pixels, const QColor &color)
{
    paintStrip(m_top, color);
    // A negative height is treated as 0, and the strip is hidden.
    m_top->setFixedHeight(std::max(pixels, 0));
    m_top->setVisible(pixels > 0);
}

void EditorDecorations::onLinesChanged()
{
    // The width is fixed before onUpdate rewrites numbers, so new text is measured against the
    // current margin.
    updateNumberWidth();
    placeEof();
    onUpdate();
}

void EditorDecorations::onUpdate()
{
    placeUnderline();
    // Returns early only after the underline is placed, so plain numbering still gets the
    // underline.
    if (!m_customNumbers)
        return;
    // Only the rows on screen carry their number; a row's text moves with it when rows are
    // inserted above, so rows coming into view are rewritten only when their text is stale.
    QsciScintilla *view = m_editor.view();
    const long firstVisible = view->SendScintilla(Base::SCI_GETFIRSTVISIBLELINE);
    // The +1, together with the inclusive loop bound, also covers a partly shown row at the
    // bottom.
    const long onScreen = view->SendScintilla(Base::SCI_LINESONSCREEN) + 1;
    const long rows = view->SendScintilla(Base::SCI_GETLINECOUNT);
    long previous = -1;
    for (long v = firstVisible; v <= firstVisible + onScreen; ++v) {
        const long row = view->SendScintilla(Base::SCI_DOCLINEFROMVISIBLE, v);
        // Folded or wrapped rows map several visible lines to one document row, so repeats are
        // skipped; visible lines past the end map beyond the last row and are skipped too.
        if (row >= rows || row == previous)
            continue;
        previous = row;
        const QByteArray want = numberText(int(row)).toLatin1();
        char have[16] = {};
        // The first call returns the length. The text is read only if it fits with its terminator;
        // otherwise have stays empty and the number is rewritten.
        if (view->SendScintilla(Base::SCI_MARGINGETTEXT, row, long(0)) < long(sizeof have))
            view->SendScintilla(Base::SCI_MARGINGETTEXT, row, have);
        if (want != have) {
            view->SendScintilla(Base::SCI_MARGINSETTEXT, row, want.constData());
            view->SendScintilla(Base::SCI_MARGINSETSTYLE, row, long(Base::STYLE_LINENUMBER));
        }
    }
}

void EditorDecorations::placeUnderline()
{
    if (!m_underlineOn)
        return;
    QsciScintilla *view = m_editor.view();
    const long pos = view->SendScintilla(Base::SCI_GETCURRENTPOS);
    const long row = view->SendScintilla(Base::SCI_LINEFROMPOSITION, pos);
    // The caret row's top plus its height, minus 1, is that row's last pixel line; a top of 40 and
    // a height of 16 give y 55.
    const int y = int(view->SendScintilla(Base::SCI_POINTYFROMPOSITION, 0, pos) +
                      view->SendScintilla(Base::SCI_TEXTHEIGHT, row)) - 1;
    m_underline->setGeometry(0, y, view->viewport()->width(), 1);
}

} // namespace quillon
