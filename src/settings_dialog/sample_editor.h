#pragma once

// The sample editors of the settings dialog: a read-only editor with a short text that shows
// the page's settings as they change, through the same applyEditorProps as the documents.
#include "editor/editor_appearance.h"
#include "settings/editor_props.h"
#include "settings/parser_files.h"

#include <QObject>

class QWidget;

namespace quillon {

class Editor;

class SampleEditor : public QObject {
    Q_OBJECT
public:
    // Fills container (a placeholder of the page's form) with the editor.
    SampleEditor(QWidget *container, QByteArrayView text);

    Editor &editor() const { return *m_editor; }
    void setText(QByteArrayView text);
    void showProps(const EditorProps &props, bool tabMarks, Color tabColor, bool spaceMarks, Color spaceColor);
    void showParser(ParserKind kind, const ParserSettings &parser, const EditorProps &props);

private:
    Editor *m_editor;
    EditorMarks m_marks;
};

} // namespace quillon
