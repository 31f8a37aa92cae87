/*
 * Pushes an EditorProps and its EditorMarks onto an editor's view and helper objects in one pass.
 * Tab settings, margin font and colours, selection colours, pixel margins and line-end display go
 * straight to the QScintilla view. Line numbering, the top margin, the EOF mark and the caret
 * underline go through EditorDecorations. The ruler and the whitespace marks are configured last.
 * Helpers are looked up as direct children of the editor, so calling this again reuses them
 * instead of adding more.
 */
#include "editor/editor_appearance.h"

#include "editor/editor.h"
#include "editor/editor_decorations.h"
#include "editor/lexer_setup.h"
#include "editor/ruler_bar.h"
#include "editor/whitespace_marks.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>

#include <algorithm>

namespace quillon {

namespace {

using Base = QsciScintillaBase;

// Colours that toQColor cannot convert (none and the other special values) resolve to the
// fallback, so an unset ruler mark colour becomes blue.
QColor colorOr(Color c, const QColor &fallback)
{
    return toQColor(c).value_or(fallback);
}

// Finds the editor's direct child of type T, or constructs one from the editor when there is none,
// so repeated calls configure one instance; a T nested deeper than one level is not found.
template <typename T>
T &childOf(Editor &editor)
{
    if (auto *c = editor.findChild<T *>(QString(), Qt::FindDirectChildrenOnly))
        return *c;
    return *new T(editor);
}

} // namespace

void applyEditorProps(Editor &editor, const EditorProps &p, const EditorMarks &marks)
{
    QsciScintilla *v = editor.view();
    const QColor paper = colorOr(p.background, Qt::white);

    // Clamped to at least 1, so a zero or negative setting never reaches the control; 0 becomes 1.
    v->setTabWidth(std::max(1, p.tabSpaceCount));
    v->setIndentationsUseTabs(!p.softTab);

    // Line counter: its colours, its font, then the numbering and width that depend on them.
    QFont font(p.font.name, p.font.size);
    font.setStyleHint(QFont::TypeWriter);
    v->setMarginsFont(font);
    v->setMarginsBackgroundColor(colorOr(p.leftbarBkColor, Qt::white));
    v->setMarginsForegroundColor(colorOr(p.leftbarColor, Qt::gray));
    EditorDecorations &deco = EditorDecorations::of(editor);
    // Each pad is clamped at 0 before the sum, so a negative side cannot eat into the other: -3
    // and 4 give 4 extra pixels.
    deco.setLineNumbers(p.leftbarVisible, p.leftbarZeroBase, p.leftbarZeroLead,
                        std::max(0, p.leftbarLeftMargin) + std::max(0, p.leftbarRightMargin));

    // Selection colours are set only when they convert; a none colour leaves the view's current
    // selection colours as they are.
    if (const auto c = toQColor(p.select.color))
        v->setSelectionForegroundColor(*c);
    if (const auto c = toQColor(p.select.bkColor))
        v->setSelectionBackgroundColor(*c);

    // Margins in pixels: left of the text, line spacing (split above and below), above the text.
    v->SendScintilla(Base::SCI_SETMARGINLEFT, 0, long(std::max(0, p.marginLeft)));
    const int line = std::max(0, p.marginLine);
    // An odd spacing gives the spare pixel to the descent: 5 pixels become 2 above and 3 below.
    v->SendScintilla(Base::SCI_SETEXTRAASCENT, long(line / 2));
    v->SendScintilla(Base::SCI_SETEXTRADESCENT, long(line - line / 2));
    // The strip is painted in the text background, so the top margin reads as part of the page.
    deco.setTopMargin(p.marginTop, paper);

    // Line ends: a return arrow for CR LF, the control's names for a lone CR or LF.
    v->setEolVisibility(p.retMark);
    // The representation is set on every call whatever retMark is; it only shows while line-end
    // visibility is on.
    v->SendScintilla(Base::SCI_SETREPRESENTATION, "\r\n", ReturnMark);

    deco.setEofMark(p.eofMark, colorOr(p.eofMarkColor, Qt::gray));
    deco.setCaretUnderline(p.underline, colorOr(p.underlineColor, Qt::gray));

    RulerBar &ruler = childOf<RulerBar>(editor);
    ruler.setGaugeRange(p.rulerGaugeRange);
    ruler.setColors(colorOr(p.rulerColor, Qt::gray), colorOr(p.rulerBkColor, Qt::white),
                    colorOr(p.rulerMarkColor, Qt::blue));
    ruler.setFont(font);
    ruler.setVisible(p.rulerVisible);
    // Called after the font and visibility change, so the ruler's size hint is recomputed.
    ruler.updateGeometry();

    WhitespaceMarks &ws = childOf<WhitespaceMarks>(editor);
    ws.setTabMarks(marks.tabs, colorOr(marks.tabColor, Qt::gray));
    ws.setFullWidthSpaceMarks(marks.fullWidthSpaces, colorOr(marks.spaceColor, Qt::gray));
}

} // namespace quillon
