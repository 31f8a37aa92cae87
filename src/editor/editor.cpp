#include "editor/editor.h"

#include "editor/display_width.h"

#include <Qsci/qsciscintilla.h>

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace quillon {

namespace {

using Base = QsciScintillaBase;

// Bookmark numbers are marker numbers 0-9, drawn as their digit in the symbol margin.
constexpr int BookmarkMask = (1 << Editor::BookmarkCount) - 1;

std::string_view bytesView(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

Editor::Editor(QWidget *parent)
    : QWidget(parent)
    , m_view(new QsciScintilla(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_view->setUtf8(true);
    send(Base::SCI_SETEOLMODE, Base::SC_EOL_CRLF);
    m_view->setMarginWidth(1, 16);
    m_view->setMarginMarkerMask(1, BookmarkMask);
    for (int n = 0; n < BookmarkCount; ++n)
        send(Base::SCI_MARKERDEFINE, n, Base::SC_MARK_CHARACTER + '0' + n);

    connect(m_view, &QsciScintilla::modificationChanged, this, &Editor::modificationChanged);
    connect(m_view, &QsciScintilla::cursorPositionChanged, this, &Editor::caretMoved);
    connect(m_view, &QsciScintilla::selectionChanged, this, &Editor::onSelectionChanged);
    connect(m_view, &QsciScintilla::textChanged, this, &Editor::textChanged);
    // The counts follow deletions from the notice sent before the text goes.
    send(Base::SCI_SETMODEVENTMASK, send(Base::SCI_GETMODEVENTMASK) | Base::SC_MOD_INSERTTEXT
                                        | Base::SC_MOD_DELETETEXT | Base::SC_MOD_BEFOREDELETE);
    connect(m_view, &QsciScintillaBase::SCN_MODIFIED, this, &Editor::onModified);
    m_view->installEventFilter(this);
}

Editor::~Editor() = default;

long Editor::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return m_view->SendScintilla(message, wParam, lParam);
}

void Editor::setText(QByteArrayView bytes)
{
    beginLoad(bytes.size());
    appendLoaded(bytes);
    endLoad();
}

void Editor::beginLoad(qsizetype totalBytes)
{
    m_loadReadOnly = isReadOnly();
    send(Base::SCI_SETREADONLY, 0);
    // Without undo collection the text is not copied into the undo history as well.
    send(Base::SCI_SETUNDOCOLLECTION, 0);
    send(Base::SCI_CLEARALL);
    send(Base::SCI_ALLOCATE, static_cast<unsigned long>(totalBytes) + 1);
    // The widget copies the inserted text for its change notices (the insert check and the
    // insertion); without them the load holds no second copy of the text.
    m_loadEventMask = send(Base::SCI_GETMODEVENTMASK);
    send(Base::SCI_SETMODEVENTMASK, 0);
}

void Editor::appendLoaded(QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        m_view->SendScintilla(Base::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.data());
}

void Editor::endLoad()
{
    send(Base::SCI_SETMODEVENTMASK, m_loadEventMask);
    send(Base::SCI_SETUNDOCOLLECTION, 1);
    send(Base::SCI_EMPTYUNDOBUFFER);
    send(Base::SCI_SETSAVEPOINT);
    send(Base::SCI_GOTOPOS, 0);
    send(Base::SCI_SETREADONLY, m_loadReadOnly ? 1 : 0);
    m_widthCache = -1;
    m_charCache = -1;
    emit textReplaced();
    emit textChanged();
}

QByteArray Editor::text() const
{
    return textRange(0, length());
}

qsizetype Editor::length() const
{
    return send(Base::SCI_GETLENGTH);
}

QByteArray Editor::textRange(qsizetype start, qsizetype count) const
{
    // The range pointer moves the gap out of the range, so this is one copy and no NUL handling.
    return rangeView(start, count).toByteArray();
}

QByteArrayView Editor::rangeView(qsizetype start, qsizetype count) const
{
    const qsizetype total = length();
    start = std::clamp<qsizetype>(start, 0, total);
    count = std::clamp<qsizetype>(count, 0, total - start);
    if (count == 0)
        return {};
    const auto *p = reinterpret_cast<const char *>(
        m_view->SendScintilla(Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(count)));
    return QByteArrayView(p, count);
}

void Editor::replaceRange(qsizetype start, qsizetype count, QByteArrayView bytes)
{
    start = std::clamp<qsizetype>(start, 0, length());
    replaceRange(start, count, bytes, start + bytes.size());
    send(Base::SCI_GOTOPOS, start + bytes.size()); // and scrolled into view
}

void Editor::replaceRange(qsizetype start, qsizetype count, QByteArrayView bytes, qsizetype caretAfter)
{
    const qsizetype total = length();
    start = std::clamp<qsizetype>(start, 0, total);
    count = std::clamp<qsizetype>(count, 0, total - start);
    send(Base::SCI_SETTARGETSTART, start);
    send(Base::SCI_SETTARGETEND, start + count);
    // An explicit length, so NUL bytes go in too.
    // The control asserts on a null text pointer, which an empty QByteArray gives.
    m_view->SendScintilla(Base::SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()),
                          bytes.data() ? bytes.data() : "");
    send(Base::SCI_SETEMPTYSELECTION, std::clamp<qsizetype>(caretAfter, 0, length()));
}

void Editor::replaceSelection(QByteArrayView bytes)
{
    replaceRange(selectionStart(), selectionLength(), bytes);
}

qsizetype Editor::selectionStart() const
{
    return send(Base::SCI_GETSELECTIONSTART);
}

qsizetype Editor::selectionLength() const
{
    return send(Base::SCI_GETSELECTIONEND) - selectionStart();
}

void Editor::setSelection(qsizetype start, qsizetype count)
{
    const qsizetype total = length();
    start = std::clamp<qsizetype>(start, 0, total);
    count = std::clamp<qsizetype>(count, 0, total - start);
    send(Base::SCI_SETSEL, start, start + count);
}

QByteArray Editor::selectedText() const
{
    if (selectionIsBox()) {
        // The rows of a box joined by CR LF, as a copy would give them.
        QByteArray out;
        const int n = send(Base::SCI_GETSELECTIONS);
        for (int i = 0; i < n; ++i) {
            const qsizetype s = send(Base::SCI_GETSELECTIONNSTART, i);
            const qsizetype e = send(Base::SCI_GETSELECTIONNEND, i);
            if (i > 0)
                out += "\r\n";
            out += textRange(s, e - s);
        }
        return out;
    }
    return textRange(selectionStart(), selectionLength());
}

qsizetype Editor::caretPosition() const
{
    return send(Base::SCI_GETCURRENTPOS);
}

void Editor::setCaretPosition(qsizetype position)
{
    send(Base::SCI_GOTOPOS, std::clamp<qsizetype>(position, 0, length()));
}

void Editor::placeCaret(qsizetype position)
{
    send(Base::SCI_SETEMPTYSELECTION, std::clamp<qsizetype>(position, 0, length()));
}

int Editor::caretRow() const
{
    return send(Base::SCI_LINEFROMPOSITION, caretPosition());
}

int Editor::caretColumn() const
{
    const qsizetype pos = caretPosition();
    const qsizetype start = rowStart(caretRow());
    return static_cast<int>(displayWidth(bytesView(textRange(start, pos - start))));
}

int Editor::caretCharacterColumn() const
{
    const qsizetype pos = caretPosition();
    const qsizetype start = rowStart(caretRow());
    return static_cast<int>(quillon::characterCount(bytesView(textRange(start, pos - start))));
}

void Editor::setCaret(int row, int column)
{
    row = std::clamp(row, 0, rowCount() - 1);
    const QByteArray line = rowText(row);
    const auto offset = byteOffsetOfColumn(bytesView(line), static_cast<std::size_t>(std::max(column, 0)));
    setCaretPosition(rowStart(row) + static_cast<qsizetype>(offset));
}

int Editor::rowCount() const
{
    return send(Base::SCI_GETLINECOUNT);
}

qsizetype Editor::rowStart(int row) const
{
    return send(Base::SCI_POSITIONFROMLINE, row);
}

QByteArray Editor::rowText(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const qsizetype start = rowStart(row);
    return textRange(start, send(Base::SCI_GETLINEENDPOSITION, row) - start);
}

int Editor::topRow() const
{
    return send(Base::SCI_DOCLINEFROMVISIBLE, send(Base::SCI_GETFIRSTVISIBLELINE));
}

void Editor::setTopRow(int row)
{
    send(Base::SCI_SETFIRSTVISIBLELINE, send(Base::SCI_VISIBLEFROMDOCLINE, std::max(row, 0)));
}

int Editor::columnWidth() const
{
    return std::max<int>(1, m_view->SendScintilla(Base::SCI_TEXTWIDTH, Base::STYLE_DEFAULT, "0"));
}

int Editor::topColumn() const
{
    return send(Base::SCI_GETXOFFSET) / columnWidth();
}

void Editor::setTopColumn(int column)
{
    send(Base::SCI_SETXOFFSET, std::max(column, 0) * columnWidth());
}

qsizetype Editor::textDisplayWidth() const
{
    // Panel 2 asks on every caret move; after the first scan the notices keep the width.
    if (m_widthCache < 0) {
        const qsizetype n = length();
        const auto *p = reinterpret_cast<const char *>(
            m_view->SendScintillaPtrResult(Base::SCI_GETCHARACTERPOINTER));
        m_widthCache = n == 0 ? 0 : static_cast<qsizetype>(displayWidth({p, static_cast<std::size_t>(n)}));
    }
    return m_widthCache;
}

qsizetype Editor::selectionDisplayWidth() const
{
    if (selectionIsBox())
        return static_cast<qsizetype>(displayWidth(bytesView(selectedText())));
    // The whole text (a conversion of everything leaves it selected) has the kept width.
    if (selectionStart() == 0 && selectionLength() == length())
        return textDisplayWidth();
    const QByteArrayView selected = rangeView(selectionStart(), selectionLength());
    return static_cast<qsizetype>(displayWidth({selected.data(), static_cast<std::size_t>(selected.size())}));
}

qsizetype Editor::characterCount() const
{
    if (m_charCache < 0) {
        const qsizetype n = length();
        const auto *p = reinterpret_cast<const char *>(
            m_view->SendScintillaPtrResult(Base::SCI_GETCHARACTERPOINTER));
        m_charCache = n == 0 ? 0 : static_cast<qsizetype>(quillon::characterCount({p, static_cast<std::size_t>(n)}));
    }
    return m_charCache;
}

unsigned char Editor::byteAt(qsizetype position) const
{
    return static_cast<unsigned char>(send(Base::SCI_GETCHARAT, static_cast<unsigned long>(position)));
}

void Editor::onModified(int position, int modificationType, const char *, int length, int, int, int, int, int, int)
{
    if (modificationType & Base::SC_MOD_BEFOREDELETE)
        adjustCounts(position, qsizetype(position) + length, false);
    else if (modificationType & Base::SC_MOD_INSERTTEXT)
        adjustCounts(position, qsizetype(position) + length, true);
}

void Editor::adjustCounts(qsizetype start, qsizetype end, bool inserted)
{
    if (m_widthCache < 0 && m_charCache < 0)
        return;
    // A change of most of the text (a whole-text command): counting the result once when next
    // asked costs less than adjusting for the removal and the insertion in turn.
    if (end - start > length() / 2) {
        m_widthCache = -1;
        m_charCache = -1;
        return;
    }
    // [start, end) is the inserted text (already in) or the text about to go. Stray bytes of a
    // raw document can join with their neighbours, so the counts are taken over a window that
    // reaches from a character start before the change to one after it, each found from bytes
    // the change leaves alone: a byte that is not a continuation byte, or one with no lead byte
    // in the three before it, always starts a character.
    const qsizetype n = length();
    auto isContinuation = [this](qsizetype p) { return (byteAt(p) & 0xC0) == 0x80; };
    auto leadWithin3Before = [this](qsizetype p) {
        for (qsizetype q = std::max<qsizetype>(0, p - 3); q < p; ++q)
            if (byteAt(q) >= 0xC0)
                return true;
        return false;
    };
    qsizetype from = start;
    if (from > 0 && leadWithin3Before(from)) {
        --from;
        while (from > 0 && isContinuation(from) && leadWithin3Before(from))
            --from;
    }
    qsizetype to = end;
    while (to < n && isContinuation(to) && (to - 3 < end || leadWithin3Before(to)))
        ++to;

    const QByteArray whole = textRange(from, to - from);
    const QByteArray rest = textRange(from, start - from) + textRange(end, to - end);
    auto view = [](const QByteArray &b) { return std::string_view(b.constData(), std::size_t(b.size())); };
    const qsizetype sign = inserted ? 1 : -1;
    if (m_widthCache >= 0)
        m_widthCache += sign * (qsizetype(displayWidth(view(whole))) - qsizetype(displayWidth(view(rest))));
    if (m_charCache >= 0)
        m_charCache += sign * (qsizetype(quillon::characterCount(view(whole)))
                               - qsizetype(quillon::characterCount(view(rest))));
}

void Editor::setBookmark(int number, int row)
{
    if (number < 0 || number >= BookmarkCount || row < 0 || row >= rowCount())
        return;
    send(Base::SCI_MARKERDELETEALL, number);
    send(Base::SCI_MARKERADD, row, number);
}

void Editor::clearBookmark(int number)
{
    if (number >= 0 && number < BookmarkCount)
        send(Base::SCI_MARKERDELETEALL, number);
}

int Editor::bookmarkRow(int number) const
{
    if (number < 0 || number >= BookmarkCount)
        return -1;
    return send(Base::SCI_MARKERNEXT, 0, 1L << number);
}

bool Editor::canUndo() const
{
    return send(Base::SCI_CANUNDO) != 0;
}

bool Editor::canRedo() const
{
    return send(Base::SCI_CANREDO) != 0;
}

void Editor::undo()
{
    send(Base::SCI_UNDO);
}

void Editor::redo()
{
    send(Base::SCI_REDO);
}

void Editor::clearUndoHistory()
{
    send(Base::SCI_EMPTYUNDOBUFFER);
}

void Editor::beginUndoAction()
{
    send(Base::SCI_BEGINUNDOACTION);
}

void Editor::endUndoAction()
{
    send(Base::SCI_ENDUNDOACTION);
}

bool Editor::isModified() const
{
    return send(Base::SCI_GETMODIFY) != 0;
}

void Editor::markSaved()
{
    send(Base::SCI_SETSAVEPOINT);
}

bool Editor::isReadOnly() const
{
    return send(Base::SCI_GETREADONLY) != 0;
}

void Editor::setReadOnly(bool readOnly)
{
    send(Base::SCI_SETREADONLY, readOnly ? 1 : 0);
}

void Editor::setWrapMode(WrapMode mode, int columns)
{
    m_wrapMode = mode;
    m_wrapColumns = std::max(columns, 1);
    send(Base::SCI_SETWRAPMODE, mode == WrapMode::None ? Base::SC_WRAP_NONE : Base::SC_WRAP_CHAR);
    applyFixedWrapMargin();
}

void Editor::applyFixedWrapMargin()
{
    // The control wraps at the text area's right edge; a right margin narrows the text area to
    // the wanted number of columns.
    int margin = 0;
    if (m_wrapMode == WrapMode::FixedWidth) {
        int textStart = 0;
        const int margins = send(Base::SCI_GETMARGINS);
        for (int i = 0; i < margins; ++i)
            textStart += send(Base::SCI_GETMARGINWIDTHN, i);
        textStart += send(Base::SCI_GETMARGINLEFT);
        const int textWidth = m_view->viewport()->width() - textStart;
        // Measured as a run of columns, since single glyph widths are rounded. The control keeps
        // one average character free at the right and wraps text that reaches the edge, hence
        // the extra column and pixel.
        const QByteArray run(m_wrapColumns, '0');
        const int wanted = m_view->SendScintilla(Base::SCI_TEXTWIDTH, Base::STYLE_DEFAULT, run.constData())
            + columnWidth() + 1;
        margin = std::max(0, textWidth - wanted);
    }
    if (send(Base::SCI_GETMARGINRIGHT) != margin)
        send(Base::SCI_SETMARGINRIGHT, 0, margin);
}

bool Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize && m_wrapMode == WrapMode::FixedWidth)
        applyFixedWrapMargin();
    return QWidget::eventFilter(watched, event);
}

void Editor::setAutoIndent(bool on)
{
    m_view->setAutoIndent(on);
}

bool Editor::autoIndent() const
{
    return m_view->autoIndent();
}

int Editor::visibleRows() const
{
    return std::max(int(send(Base::SCI_LINESONSCREEN)), 1);
}

int Editor::visibleColumns() const
{
    int margins = int(send(Base::SCI_GETMARGINLEFT)) + int(send(Base::SCI_GETMARGINRIGHT));
    for (int margin = 0; margin < 5; ++margin)
        margins += int(send(Base::SCI_GETMARGINWIDTHN, margin));
    const int textWidth = m_view->viewport()->width() - margins;
    return std::max(textWidth / std::max(columnWidth(), 1), 1);
}

void Editor::setOverwriteMode(bool on)
{
    send(Base::SCI_SETOVERTYPE, on ? 1 : 0);
}

bool Editor::overwriteMode() const
{
    return send(Base::SCI_GETOVERTYPE) != 0;
}

void Editor::setBoxSelection(bool on)
{
    m_boxSelection = on;
    onSelectionChanged();
}

bool Editor::selectionIsBox() const
{
    return send(Base::SCI_SELECTIONISRECTANGLE) != 0;
}

void Editor::onSelectionChanged()
{
    // The control makes a box only with a modifier key held; in box mode a stream selection is
    // turned into the box between the same two corners.
    if (m_boxSelection && !m_convertingSelection && !selectionIsBox() && send(Base::SCI_GETSELECTIONS) == 1
        && send(Base::SCI_GETSELECTIONEMPTY) == 0) {
        m_convertingSelection = true;
        const qsizetype anchor = send(Base::SCI_GETANCHOR);
        const qsizetype caret = send(Base::SCI_GETCURRENTPOS);
        // Setting the rectangular caret first turns the selection into an empty box.
        send(Base::SCI_SETRECTANGULARSELECTIONCARET, caret);
        send(Base::SCI_SETRECTANGULARSELECTIONANCHOR, anchor);
        m_convertingSelection = false;
    }
    emit selectionChanged();
}

void Editor::showDocumentOf(const Editor &other)
{
    m_view->setDocument(other.m_view->document());
    m_widthCache = -1;
    m_charCache = -1;
}

} // namespace quillon
