/*
 * Registers checkable actions for the editor modes, the two wraps, the status bar and the standard
 * toolbars, and pushes each toggle to every open editor through forEachEditor. Each handler stores
 * its check mark with keep. Because setting a check in loadProps fires the handler, loading also
 * reapplies each setting to the editors and widgets. applyModes and applyWrap read the current
 * checks, so editors created later get the same settings.
 */
#include "app/view_commands.h"

#include "app/main_form.h"
#include "editor/editor.h"
#include "settings/settings.h"
#include "windows/action_state.h"
#include "windows/document_windows.h"
#include "windows/mdi_child.h"

#include <Qsci/qsciscintilla.h>

#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace quillon {

namespace {

constexpr int Toggle = 0;
constexpr char kAutoIndent[] = "actAutoIndent";
constexpr char kWrap1[] = "actWordWrap1";
constexpr char kWrap2[] = "actWordWrap2";
constexpr char kStatusBar[] = "actShowStatusBar";

} // namespace

ViewCommands::ViewCommands(TMainForm &form, DocumentWindows &windows)
    : QObject(&form), m_form(form), m_windows(windows)
{
    registerActions();
}

void ViewCommands::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const char *caption) {
        QAction *action = actions.add(QString::fromLatin1(name), QString::fromUtf8(caption), Toggle);
        action->setCheckable(true);
        return action;
    };
    connect(add("actSelBox", "矩形選択(&B)"), &QAction::toggled, this, [this](bool on) {
        forEachEditor([on](Editor &e, bool) { e.setBoxSelection(on); });
    });
    connect(add("actOverWrite", "上書きﾓｰﾄﾞ(&O)"), &QAction::toggled, this, [this](bool on) {
        forEachEditor([on](Editor &e, bool) { e.setOverwriteMode(on); });
    });
    QAction *autoIndent = add(kAutoIndent, "ｵｰﾄｲﾝﾃﾞﾝﾄ(&A)");
    autoIndent->setChecked(true);
    connect(autoIndent, &QAction::toggled, this, [this](bool on) {
        forEachEditor([on](Editor &e, bool) { e.setAutoIndent(on); });
        keep(kAutoIndent, on);
    });

    QAction *wrap1 = add(kWrap1, "右端で折り返す(&W)");
    QAction *wrap2 = add(kWrap2, "80文字で折り返す(&V)");
    // Checking one wrap unchecks the other. setChecked emits toggled at once, so the other's
    // handler stores false before this one stores true, and both end by reapplying the wrap from
    // the checks. Editors showing the preview are left alone.
    auto wrapToggled = [this](QAction *other, const char *name) {
        return [this, other, name](bool on) {
            if (on)
                other->setChecked(false); // runs its own handler first
            keep(name, on);
            forEachEditor([this](Editor &e, bool preview) {
                if (!preview)
                    applyWrap(e);
            });
        };
    };
    connect(wrap1, &QAction::toggled, this, wrapToggled(wrap2, kWrap1));
    connect(wrap2, &QAction::toggled, this, wrapToggled(wrap1, kWrap2));
    updateWrapCaption();

    QAction *statusBar = add(kStatusBar, "ｽﾃｰﾀｽﾊﾞｰ(&U)");
    statusBar->setChecked(true);
    connect(statusBar, &QAction::toggled, this, [this](bool on) {
        m_form.statusBar()->setVisible(on);
        keep(kStatusBar, on);
        // The status bar visibility is also stored under its own key, besides the check mark.
        m_form.mainProps().setBoolean("stb", "Visible", on);
    });
    // Toolbar actions start checked; bindToolbar later links each one to its toolbar by name.
    for (auto [name, caption] : {std::pair{"actShowtbtFile", "ﾌｧｲﾙ(&F)"}, std::pair{"actShowtbtEdit", "ｴﾃﾞｨｯﾄ(&E)"},
                                 std::pair{"actShowtbtSearch", "検索・置換(&S)"}})
        add(name, caption)->setChecked(true);
}

void ViewCommands::keep(const char *name, bool on)
{
    m_form.mainProps().setBoolean(name, "Checked", on);
}

void ViewCommands::updateWrapCaption()
{
    if (QAction *wrap2 = m_form.actions().find(QString::fromLatin1(kWrap2)))
        wrap2->setText(QString::number(settingsOf(m_form).updWrapByte) + QStringLiteral("文字で折り返す(&V)"));
}

void ViewCommands::forEachEditor(const std::function<void(Editor &, bool)> &apply) const
{
    for (DocId doc : m_windows.documents()) {
        const TMDIChild *c = m_windows.child(doc);
        if (!c)
            continue;
        // A document's main editor and, when present, its split editor both get the change;
        // children that are not found are skipped.
        for (Editor *e : {c->Editor1(), c->splitEditor()})
            if (e)
                apply(*e, c->isPreviewShown());
    }
}

void ViewCommands::applyWrap(Editor &editor) const
{
    const ActionRegistry &actions = m_form.actions();
    // The window-edge wrap wins when both checks are set, and the fixed width is clamped to at
    // least 1 column.
    if (isCheckedIfPresent(actions, kWrap1))
        editor.setWrapMode(Editor::WrapMode::WindowEdge);
    else if (isCheckedIfPresent(actions, kWrap2))
        editor.setWrapMode(Editor::WrapMode::FixedWidth, std::max(settingsOf(m_form).updWrapByte, 1));
    else
        editor.setWrapMode(Editor::WrapMode::None);
    // Wrapping at the window edge never needs a horizontal scroll bar.
    editor.view()->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR,
                                 static_cast<unsigned long>(editor.wrapMode() != Editor::WrapMode::WindowEdge));
}

void ViewCommands::applyModes(Editor &editor) const
{
    const ActionRegistry &actions = m_form.actions();
    editor.setAutoIndent(isCheckedIfPresent(actions, kAutoIndent));
    editor.setOverwriteMode(isCheckedIfPresent(actions, "actOverWrite"));
    editor.setBoxSelection(isCheckedIfPresent(actions, "actSelBox"));
}

void ViewCommands::bindToolbar(QToolBar &toolbar)
{
    // The toolbar's object name picks the action: a toolbar named tbtFile pairs with
    // actShowtbtFile. A toolbar with no such action is not bound.
    const QString name = QStringLiteral("actShow") + toolbar.objectName();
    QAction *show = m_form.actions().find(name);
    if (!show)
        return;
    const QByteArray key = name.toLatin1();
    connect(show, &QAction::toggled, &toolbar, [this, &toolbar, key](bool on) {
        toolbar.setVisible(on);
        m_form.mainProps().setBoolean(key, "Checked", on);
    });
    // Hidden by the user (the toolbars' own menu), not by the window closing.
    connect(&toolbar, &QToolBar::visibilityChanged, show, [show, &toolbar](bool visible) {
        // isHidden is true only after an explicit hide, so a toolbar that disappears along with
        // its hidden window keeps its check.
        if (!visible && toolbar.isHidden())
            show->setChecked(false);
        else if (visible)
            show->setChecked(true);
    });
}

void ViewCommands::loadProps()
{
    const PropertyStore &props = m_form.mainProps();
    ActionRegistry &actions = m_form.actions();
    // Missing entries default to checked here and to unchecked for the wraps. Setting a check
    // fires its handler, so if both wraps are stored checked, loading actWordWrap2 unchecks
    // actWordWrap1 and the fixed width wins.
    for (const char *name : {kAutoIndent, kStatusBar, "actShowtbtFile", "actShowtbtEdit", "actShowtbtSearch"})
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            action->setChecked(props.boolean(name, "Checked", true));
    for (const char *name : {kWrap1, kWrap2})
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            action->setChecked(props.boolean(name, "Checked", false));
    updateWrapCaption();
}

} // namespace quillon
