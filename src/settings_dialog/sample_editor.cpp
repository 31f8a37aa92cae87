#include "settings_dialog/sample_editor.h"

#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "editor/editor_appearance.h"

#include <QVBoxLayout>

namespace quillon {

SampleEditor::SampleEditor(QWidget *container, QByteArrayView text) : QObject(container)
{
    auto *layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    m_editor = new Editor(container);
    m_editor->setObjectName(QStringLiteral("sampleEditor"));
    layout->addWidget(m_editor);
    setText(text);
}

void SampleEditor::setText(QByteArrayView text)
{
    // The control refuses every change while read-only, its own replacement included.
    m_editor->setReadOnly(false);
    m_editor->setText(text);
    m_editor->setReadOnly(true);
}

void SampleEditor::showProps(const EditorProps &p, bool tabMarks, Color tabColor, bool spaceMarks, Color spaceColor)
{
    m_marks = {tabMarks, tabColor, spaceMarks, spaceColor};
    clearColouring(*m_editor, p);
    applyEditorProps(*m_editor, p, m_marks);
}

void SampleEditor::showParser(ParserKind kind, const ParserSettings &parser, const EditorProps &props)
{
    applyParserColouring(*m_editor, kind, parser, props);
    applyEditorProps(*m_editor, props, m_marks);
}

} // namespace quillon
