#include "windows/document_status.h"

#include "windows/action_state.h"
#include "windows/document_windows.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "windows/status_panels.h"
#include "windows/status_view.h"
#include "editor/display_width.h"
#include "editor/editor.h"
#include "settings/settings.h"

#include <QFileInfo>
#include <QToolButton>

namespace quillon {

DocumentStatus::DocumentStatus(MainWindowHost &form, DocumentWindows &windows)
    : m_form(form), m_windows(windows), m_countCharacters(settingsOf(form).chkMultiBytes)
{
    connect(&form.statusPanels(), &StatusPanels::panelClicked, this, &DocumentStatus::onPanelClicked);
}

void DocumentStatus::settingsChanged()
{
    m_countCharacters = settingsOf(m_form).chkMultiBytes;
}

void DocumentStatus::showDocument(TMDIChild &c)
{
    StatusPanels &panels = m_form.statusPanels();
    ActionRegistry &actions = m_form.actions();
    panels.setText(6, EncodingLabel(c.Tag));
    panels.setText(7, LineEndLabel(c.lineEndCode));
    Editor *editor = c.activeEditor();
    setEnabledIfPresent(actions, "actShowLintWindow", c.lintPane()->isVisible());
    setEnabledIfPresent(actions, "actSave", editor->isModified());
    setEnabledIfPresent(actions, "actUndo", editor->canUndo());
    setEnabledIfPresent(actions, "actRedo", editor->canRedo());
    panels.setText(5, inputModeText(m_inputMode));
    StatusView();
    selectionChanged(&c);
}

void DocumentStatus::showPreview(TMDIChild &c)
{
    StatusPanels &panels = m_form.statusPanels();
    for (int i = 1; i <= 7; ++i)
        panels.setText(i, QString());
    m_form.applyLevel(3);
    panels.setText(2, previewSizePanelText(c.previewSheet()->width(), c.previewSheet()->height()));
}

void DocumentStatus::StatusView()
{
    const Editor *editor = m_windows.AEd();
    if (!editor)
        return;
    StatusPanels &panels = m_form.statusPanels();
    if (settingsOf(m_form).chkViewBytes) {
        const int column = m_countCharacters ? editor->caretCharacterColumn() : editor->caretColumn();
        panels.setText(1, caretPanelText(editor->caretRow(), column));
        qint64 total = 0;
        qint64 selected = 0;
        if (m_countCharacters) {
            total = editor->characterCount();
            if (editor->hasSelection()) {
                const QByteArray s = editor->selectedText();
                selected = qint64(characterCount({s.constData(), std::size_t(s.size())}));
            }
        } else {
            total = editor->textDisplayWidth();
            selected = editor->selectionDisplayWidth();
        }
        panels.setText(2, sizePanelText(total, selected, m_countCharacters));
    }
    panels.setText(3, documentStatePanelText(editor->isModified(), editor->isReadOnly()));
}

void DocumentStatus::editorStateChanged(TMDIChild *c)
{
    if (c != m_windows.activeChild() || m_windows.creating())
        return;
    StatusView();
    const Editor *editor = c->activeEditor();
    setEnabledIfPresent(m_form.actions(), "actSave", editor->isModified());
    setEnabledIfPresent(m_form.actions(), "actUndo", editor->canUndo());
    setEnabledIfPresent(m_form.actions(), "actRedo", editor->canRedo());
}

void DocumentStatus::selectionChanged(TMDIChild *c)
{
    if (c != m_windows.activeChild() || c->isPreviewShown())
        return;
    const Editor *editor = c->activeEditor();
    const bool selection = editor->hasSelection();
    const bool previewable = lookOf(c->mode, m_windows.hooks().checkers).previewButtons;
    c->button("btnSelPrevMode")->setEnabled(previewable && selection
                                             && QFileInfo(c->path()).suffix().toLower() != QLatin1String("css"));
    setEnabledIfPresent(m_form.actions(), "actCopy", selection);
    setEnabledIfPresent(m_form.actions(), "actCut", selection);
    StatusView();
}

void DocumentStatus::applyDocumentActions(TMDIChild &c)
{
    const Editor *editor = c.activeEditor();
    if (!editor)
        return;
    ActionRegistry &actions = m_form.actions();
    setEnabledIfPresent(actions, "actSave", editor->isModified());
    setEnabledIfPresent(actions, "actUndo", editor->canUndo());
    setEnabledIfPresent(actions, "actRedo", editor->canRedo());
    setEnabledIfPresent(actions, "actCopy", editor->hasSelection());
    setEnabledIfPresent(actions, "actCut", editor->hasSelection());
}

void DocumentStatus::setCountingCharacters(bool on)
{
    m_countCharacters = on;
    StatusView();
}

void DocumentStatus::onPanelClicked(int panel)
{
    if (panel == 1) {
        triggerIfPresent(m_form.actions(), "actLineJump");
    } else if (panel == 2) {
        setCountingCharacters(!m_countCharacters);
    } else if (panel == 5 && m_windows.activeChild()) {
        setInputMode(nextInputMode(m_inputMode, m_windows.mode() == DocumentMode::Html));
    }
}

void DocumentStatus::setInputMode(InputMode mode)
{
    m_inputMode = mode;
    if (QAction *special = m_form.actions().find(QStringLiteral("actSpecialCharMode")))
        special->setChecked(m_inputMode == InputMode::Special);
    m_form.statusPanels().setText(5, inputModeText(m_inputMode));
}

} // namespace quillon
