#pragma once

// Tkh: the candidate window. Frameless, on top and never activated, so the main window keeps its
// active title bar and the editor keeps the keyboard and the input method; its owner sends it the
// keys it reads from the editor.
#include "completion_candidates.h"

#include <QWidget>

class QTreeWidget;

namespace quillon {

class Tkh : public QWidget {
    Q_OBJECT
public:
    explicit Tkh(QWidget *parent = nullptr);

    // Font and visible rows of data/dtd.ini; the height follows them.
    void setListFont(const QString &family, int pointSize, int rows);
    // The generic fill: replaces the rows; sorted by caption unless told otherwise.
    void fill(const std::vector<Candidate> &items, bool sorted = true);
    const std::vector<Candidate> &items() const { return m_items; }

    // Shows the window at the caret's screen position (top of the caret row) for a text height.
    void KhShow(QPoint caretTop, int textHeight);
    // Hides the window and restores sorting and the column widths.
    void HideKh();

    // The selected row in items(), or -1.
    int selectedIndex() const;
    const Candidate *selected() const;
    void selectIndex(int index);   // -1 clears; the row is scrolled to the top
    // tmrKouho: the first caption starting with the filter, or no selection.
    void applyFilter(std::string_view filter);
    // Up with nothing selected selects the last row; Up on the first and Down on the last clear it.
    void moveSelection(int step);
    // The style-sheet property list swaps the widths.
    void setColumnWidths(int first, int second);

    QTreeWidget *lskouho() const { return m_list; }

signals:
    void chosen();   // a double click on a row

private:
    QTreeWidget *m_list;
    std::vector<Candidate> m_items;   // in the order shown
    int m_rows = 8;
};

} // namespace quillon
