#pragma once

// Tab and full-width space marks. Tabs use the control's whitespace drawing (arrows) with the
// blank dots shrunk to nothing, so only tabs show; full-width spaces get an open box indicator,
// kept up to date as lines change.
#include <QColor>
#include <QObject>

namespace quillon {

class Editor;

class WhitespaceMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int Indicator = 20; // a container indicator no lexer uses

    // Attached to one view (each view of a split gets its own).
    explicit WhitespaceMarks(Editor &editor);

    void setTabMarks(bool on, const QColor &color);
    void setFullWidthSpaceMarks(bool on, const QColor &color);

private:
    void markRange(long start, long end);
    void onModified(int position, int modificationType, const char *text, int length, int linesAdded, int line,
                    int foldNow, int foldPrev, int token, int annotationLinesAdded);

    Editor &m_editor;
    bool m_spaces = false;
};

} // namespace quillon
