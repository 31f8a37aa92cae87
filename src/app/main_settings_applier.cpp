#include "app/main_settings_applier.h"

#include "platform/help_page.h"

#include "windows/document_windows.h"
#include "app/main_form.h"
#include "app/menu_font.h"
#include "app/menu_icons.h"
#include "windows/mdi_child.h"
#include "editor/editor.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/property_store.h"

#include <Qsci/qsciscintilla.h>

#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

namespace quillon {

EditorProps MainSettingsApplier::textProp() const
{
    return m_windows.colouring().textProp();
}

ParserSettings MainSettingsApplier::parser(ParserKind kind) const
{
    return loadParser(m_form.context().paths.dataFolder(), kind);
}

QString MainSettingsApplier::defaultHtmlDocument() const
{
    return newHtmlDocument ? newHtmlDocument() : QString();
}

void MainSettingsApplier::beginApply()
{
    if (StatusNotes *notes = m_form.context().notes) {
        notes->FTPNews(QStringLiteral("設定を反映中です。しばらくお待ち下さい..."));
        // Shown before the work starts; nothing else is painted until it ends.
        if (QStatusBar *bar = m_form.statusBar())
            bar->repaint();
    }
    m_form.mdiArea().setUpdatesEnabled(false);
}

void MainSettingsApplier::setTextProp(const EditorProps &props)
{
    m_windows.colouring().setTextProp(props);
    // Kept at once, so a crash before exit does not lose what the user confirmed.
    const QString path = m_form.context().paths.dataPath(QString::fromLatin1(PropIniName));
    PropertyStore store = PropertyStore::load(path).value_or(PropertyStore{});
    saveEditorProps(props, store);
    if (const IoResult saved = store.save(path); !saved)
        m_form.context().prompter->ask(PromptKind::Error, saved.error, Answer::Ok);
}

void MainSettingsApplier::setParser(const ParserSettings &parser)
{
    m_windows.colouring().setParser(parser);
}

void MainSettingsApplier::applyToOpenEditors(const OpenEditorSettings &editors)
{
    // The editors are recoloured at the end, once every parser and the new settings are in.
    m_editors = editors;
}

void MainSettingsApplier::recolourOpenEditors()
{
    const OpenEditorSettings &editors = *m_editors;
    const Settings &settings = *m_form.context().settings;
    for (DocId doc : m_windows.documents()) {
        TMDIChild *child = m_windows.child(doc);
        if (!child)
            continue;
        child->setHtmlBarOnTop(editors.barTop);
        for (Editor *editor : {child->Editor1(), child->splitEditor()}) {
            if (!editor)
                continue;
            m_windows.colouring().apply(*editor, child->fileType, settings);
            editor->setUndoLimit(editors.undoLimit);
            editor->view()->setContextMenuPolicy(editors.popupMenu ? Qt::DefaultContextMenu : Qt::NoContextMenu);
        }
    }
}

void MainSettingsApplier::setAutoSave(bool on, int intervalMs)
{
    if (autoSave)
        autoSave(on, intervalMs);
}

void MainSettingsApplier::imageEditorsChanged(const QList<ImageEditor> &editors)
{
    m_imageEditors = editors;
    if (imageEditorsHook)
        imageEditorsHook(editors);
}

void MainSettingsApplier::setMenuFontZenkaku(bool on)
{
    if (on)
        SetMenuFont(m_form);
}

void MainSettingsApplier::setMenuIcons(bool hidden)
{
    ShowMenuIcons(*m_form.menuBar(), !hidden);
}

void MainSettingsApplier::rebuildFileTypeLists()
{
    m_windows.reloadFileTypes();
}

void MainSettingsApplier::settingsChanged(const Settings &settings)
{
    *m_form.context().settings = settings;
    m_form.setRestoreOnNextStart(settings.chkRestore);
    // The window layer reads its files again; the text properties the dialog handed over are not on
    // disk yet, so they are kept (the HTML parser was written before this call).
    const EditorProps props = m_windows.colouring().textProp();
    m_windows.settingsChanged();
    m_windows.colouring().setTextProp(props);
}

void MainSettingsApplier::endApply()
{
    if (m_editors)
        recolourOpenEditors();
    m_editors.reset();
    m_form.mdiArea().setUpdatesEnabled(true);
    m_windows.StatusView();
}

void MainSettingsApplier::showHelp(const QString &topic)
{
    OpenHelp(topic);
}

} // namespace quillon
