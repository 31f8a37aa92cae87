#include "editor/whitespace_marks.h"

#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <cstring>

namespace quillon {

namespace {

using Base = QsciScintillaBase;
constexpr char FullWidthSpace[] = "\xE3\x80\x80"; // U+3000

} // namespace

WhitespaceMarks::WhitespaceMarks(Editor &editor)
    : QObject(&editor)
    , m_editor(editor)
{
    QsciScintilla *view = editor.view();
    view->SendScintilla(Base::SCI_INDICSETSTYLE, static_cast<unsigned long>(Indicator), long(Base::INDIC_BOX));
    connect(view, &QsciScintillaBase::SCN_MODIFIED, this, &WhitespaceMarks::onModified);
    connect(&editor, &Editor::textReplaced, this, [this] {
        if (m_spaces)
            markRange(0, m_editor.length());
    });
}

void WhitespaceMarks::setTabMarks(bool on, const QColor &color)
{
    QsciScintilla *view = m_editor.view();
    view->setWhitespaceVisibility(on ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    view->setWhitespaceSize(0); // blanks stay unmarked
    view->setWhitespaceForegroundColor(color);
    view->SendScintilla(Base::SCI_SETTABDRAWMODE, static_cast<unsigned long>(Base::SCTD_LONGARROW));
}

void WhitespaceMarks::setFullWidthSpaceMarks(bool on, const QColor &color)
{
    m_spaces = on;
    QsciScintilla *view = m_editor.view();
    view->SendScintilla(Base::SCI_INDICSETFORE, static_cast<unsigned long>(Indicator), color);
    markRange(0, m_editor.length());
}

void WhitespaceMarks::markRange(long start, long end)
{
    QsciScintilla *view = m_editor.view();
    view->SendScintilla(Base::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(Indicator));
    view->SendScintilla(Base::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(start), long(end - start));
    if (!m_spaces || end <= start)
        return;
    const auto *p = reinterpret_cast<const char *>(
        view->SendScintilla(Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), long(end - start)));
    const std::string_view text(p, std::size_t(end - start));
    for (std::size_t at = text.find(FullWidthSpace); at != std::string_view::npos;
         at = text.find(FullWidthSpace, at + 3))
        view->SendScintilla(Base::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(start + long(at)), 3L);
}

void WhitespaceMarks::onModified(int position, int modificationType, const char *, int length, int, int, int, int,
                                 int, int)
{
    if (!m_spaces || !(modificationType & (Base::SC_MOD_INSERTTEXT | Base::SC_MOD_DELETETEXT)))
        return;
    // Re-mark the whole lines touched, since an edit can split or join a space's bytes.
    QsciScintilla *view = m_editor.view();
    const long changedEnd = position + ((modificationType & Base::SC_MOD_INSERTTEXT) ? length : 0);
    const long firstLine = view->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position));
    const long lastLine = view->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(changedEnd));
    const long start = view->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const long end = view->SendScintilla(Base::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
    markRange(start, end);
}

} // namespace quillon
