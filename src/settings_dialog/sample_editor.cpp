#include "settings_dialog/sample_editor.h"

#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "editor/whitespace_marks.h"

#include <Qsci/qsciscintilla.h>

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
    m_marks = new WhitespaceMarks(*m_editor);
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
    QsciScintilla *v = m_editor->view();
    clearColouring(*m_editor, p);
    v->setTabWidth(p.tabSpaceCount);
    v->setMarginLineNumbers(0, p.leftbarVisible);
    v->setMarginWidth(0, p.leftbarVisible ? QStringLiteral("0000") : QString());
    if (const auto c = toQColor(p.leftbarBkColor))
        v->setMarginsBackgroundColor(*c);
    if (const auto c = toQColor(p.leftbarColor))
        v->setMarginsForegroundColor(*c);
    if (const auto c = toQColor(p.select.color))
        v->setSelectionForegroundColor(*c);
    if (const auto c = toQColor(p.select.bkColor))
        v->setSelectionBackgroundColor(*c);
    // Left margin and line spacing in pixels; the character spacing has no counterpart.
    v->SendScintilla(QsciScintillaBase::SCI_SETMARGINLEFT, 0, long(p.marginLeft));
    v->SendScintilla(QsciScintillaBase::SCI_SETEXTRADESCENT, long(p.marginLine));
    v->setEolVisibility(p.retMark);
    v->setCaretLineVisible(p.underline);
    if (const auto c = toQColor(p.underlineColor))
        v->setCaretLineBackgroundColor(c->lighter(170));
    m_marks->setTabMarks(tabMarks, toQColor(tabColor).value_or(Qt::gray));
    m_marks->setFullWidthSpaceMarks(spaceMarks, toQColor(spaceColor).value_or(Qt::gray));
}

void SampleEditor::showParser(ParserKind kind, const ParserSettings &parser, const EditorProps &props)
{
    applyParserColouring(*m_editor, kind, parser, props);
}

} // namespace quillon
