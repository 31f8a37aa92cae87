#include "app/selection_conversion.h"

#include "editor/display_width.h"
#include "editor/editor.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <string_view>

namespace quillon {

namespace {

struct Piece {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The pieces a conversion rewrites: one per row of a box selection, so that the text between the
// rows is left alone; otherwise the one selected range.
QList<Piece> selectedPieces(const Editor &e)
{
    QList<Piece> pieces;
    if (e.selectionIsBox()) {
        QsciScintilla *view = e.view();
        const long n = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS);
        for (long i = 0; i < n; ++i) {
            const qsizetype s = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, static_cast<unsigned long>(i));
            const qsizetype end = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, static_cast<unsigned long>(i));
            pieces.append({s, end - s});
        }
        std::sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) { return a.start < b.start; });
    } else {
        pieces.append({e.selectionStart(), e.selectionLength()});
    }
    return pieces;
}

} // namespace

std::optional<qsizetype> ConvertEditorSelection(Editor &e, const TextConversion &convert, qsizetype widthLimit)
{
    const QList<Piece> pieces = selectedPieces(e);
    if (widthLimit > 0) {
        qsizetype width = 0;
        for (const Piece &piece : pieces) {
            const QByteArrayView text = e.rangeView(piece.start, piece.length);
            width += qsizetype(displayWidth(std::string_view(text.data(), size_t(text.size()))));
        }
        if (width > widthLimit)
            return std::nullopt;
    }
    // Every piece is read before anything is replaced, so the views into the control stay valid.
    QList<ConvertedText> results;
    qsizetype changed = 0;
    for (const Piece &piece : pieces) {
        results.append(convert(e.rangeView(piece.start, piece.length)));
        changed += results.last().changed;
    }
    if (changed > 0) {
        UndoGroup group(e);
        // From the last piece back, so that the earlier pieces keep their positions.
        for (qsizetype i = pieces.size() - 1; i >= 0; --i)
            if (results[i].changed > 0)
                e.replaceRange(pieces[i].start, pieces[i].length, results[i].text, pieces[i].start);
    }
    if (pieces.size() == 1) {
        e.setSelection(pieces[0].start, results[0].text.size());
    } else if (changed > 0) {
        // The box again, from the first row's start to the last row's new end.
        qsizetype shift = 0;
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            shift += results[i].text.size() - pieces[i].length;
        const qsizetype lastEnd = pieces.last().start + shift + results.last().text.size();
        QsciScintilla *view = e.view();
        view->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(pieces[0].start));
        view->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(lastEnd));
    }
    return changed;
}

} // namespace quillon
