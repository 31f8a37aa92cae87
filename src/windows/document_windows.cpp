#include "app/document_windows.h"

#include "app/file_tab_bar.h"
#include "app/main_form.h"
#include "app/mdi_child.h"
#include "app/save_code.h"
#include "app/status_panels.h"
#include "editor/display_width.h"
#include "editor/editor.h"
#include "encoding/file_io.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/property_store.h"
#include "settings/settings.h"
#include "settings/user_languages.h"

#include <Qsci/qsciscintilla.h>

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>

namespace quillon {

namespace {

// Painting of a widget held off for one switch of the active document (chkFileTabLock).
class PaintLock {
public:
    PaintLock(QWidget *widget, bool on) : m_widget(on && widget->updatesEnabled() ? widget : nullptr)
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(false);
    }
    ~PaintLock()
    {
        if (m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    PaintLock(const PaintLock &) = delete;
    PaintLock &operator=(const PaintLock &) = delete;

private:
    QPointer<QWidget> m_widget;
};

const Settings &settingsOf(const TMainForm &form)
{
    static const Settings none;
    return form.context().settings ? *form.context().settings : none;
}

void setEnabledIfPresent(ActionRegistry &actions, const char *name, bool enabled)
{
    if (QAction *action = actions.find(QString::fromLatin1(name)))
        action->setEnabled(enabled);
}

bool isCheckedIfPresent(const ActionRegistry &actions, const char *name)
{
    const QAction *action = actions.find(QString::fromLatin1(name));
    return action && action->isChecked();
}

} // namespace

DocumentWindows::DocumentWindows(TMainForm &form, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_tabs(&form.fileTabs())
    , m_colouring(form.context().paths.dataFolder())
    , m_previews(form.context().paths.programFolder())
{
    reloadFileTypes();
    const Settings &settings = settingsOf(form);
    m_countCharacters = settings.chkMultiBytes;

    m_tabs->mayCloseByClicks = [this] { return settingsOf(m_form).chkDblClickClose && MDICheck(); };
    connect(m_tabs, &FileTabBar::documentSelected, this, [this](DocId doc) {
        PaintLock lock(&m_form.mdiArea(), settingsOf(m_form).chkFileTabLock);
        focus(doc);
        setEnabledIfPresent(m_form.actions(), "actSave", isModified(doc));
    });
    connect(m_tabs, &FileTabBar::closeActiveRequested, this, [this] {
        if (QAction *close = m_form.actions().find(QStringLiteral("actWindowClose")))
            close->trigger();
    });
    connect(m_tabs, &FileTabBar::documentMoved, this, &DocumentWindows::onTabMoved);
    connect(m_tabs, &FileTabBar::menuRequested, this, &DocumentWindows::showTabMenu);
    connect(&form.mdiArea(), &QMdiArea::subWindowActivated, this, &DocumentWindows::onActivate);
    connect(&form.statusPanels(), &StatusPanels::panelClicked, this, &DocumentWindows::onPanelClicked);
    registerActions();
}

DocumentWindows::~DocumentWindows()
{
    // The windows may outlive this object inside the MDI area; they must not call back.
    for (const QPointer<TMDIChild> &child : std::as_const(m_windows))
        if (child) {
            child->closeQuery = nullptr;
            child->closed = nullptr;
        }
}

void DocumentWindows::loadTabProps(const PropertyStore &store)
{
    m_tabs->loadProps(store);
    ActionRegistry &actions = m_form.actions();
    if (QAction *icons = actions.find(QStringLiteral("actTabIcon")))
        icons->setChecked(m_tabs->iconsShown());
    const std::pair<const char *, FileTabBar::Style> styles[] = {{"actTabstyle_TAB", FileTabBar::Style::Tabs},
                                                                 {"actTabstyle_BUTTON", FileTabBar::Style::Buttons},
                                                                 {"actTabstyle_FLATBUTTON", FileTabBar::Style::FlatButtons}};
    for (const auto &[name, style] : styles)
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            action->setChecked(m_tabs->tabStyle() == style);
}

void DocumentWindows::saveTabProps(PropertyStore &store) const
{
    m_tabs->saveProps(store);
}

void DocumentWindows::settingsChanged()
{
    reloadFileTypes();
    m_colouring.reload();
    m_countCharacters = settingsOf(m_form).chkMultiBytes;
}

void DocumentWindows::reloadFileTypes()
{
    m_rules = FileTypeRules::from(settingsOf(m_form), listUserLanguages(m_form.context().paths.dataFolder()));
    // A language added or removed moves the image indexes of the languages after it.
    for (DocId doc : m_order)
        if (TMDIChild *c = child(doc))
            refreshTab(*c);
}

QString DocumentWindows::canonical(const QString &path) const
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : resolved;
}

DocId DocumentWindows::find(const QString &path) const
{
    const QString plain = CutAsterisk(path);
    const QString wanted = canonical(plain);
    for (DocId doc : m_order) {
        const TMDIChild *c = child(doc);
        if (!c)
            continue;
        if (c->isNew() ? c->path() == plain : c->path() == wanted)
            return doc;
    }
    return 0;
}

TMDIChild *DocumentWindows::child(DocId doc) const
{
    return m_windows.value(doc);
}

TMDIChild *DocumentWindows::activeChild() const
{
    return qobject_cast<TMDIChild *>(m_form.mdiArea().activeSubWindow());
}

DocId DocumentWindows::activeDocument() const
{
    const TMDIChild *c = activeChild();
    return c ? c->id() : 0;
}

QStringList DocumentWindows::openFileList() const
{
    QStringList list;
    for (DocId doc : m_order)
        list.append(name(doc));
    return list;
}

// ---- Creation ----

DocId DocumentWindows::CreateMDIChild(const QString &path, QString *error)
{
    const QString identity = canonical(path);
    if (!QFileInfo(identity).isFile())
        return addWindow(identity, false, DecodedText{});
    const bool autoRecognize = m_hooks.encodingChoices ? m_hooks.encodingChoices().autoRecognize : true;
    auto result = RecognizeAndDecodeFile(identity, autoRecognize);
    if (auto *failure = std::get_if<FileError>(&result)) {
        if (error)
            *error = failure->message;
        return 0;
    }
    return addWindow(identity, false, std::get<DecodedText>(result));
}

DocId DocumentWindows::CreateMDIChild(const QString &path, const DecodedText &text)
{
    return addWindow(canonical(path), false, text);
}

DocId DocumentWindows::CreateNewDocument(const QString &typeName, const QByteArray &text)
{
    const EncodingChoiceState choices = m_hooks.encodingChoices ? m_hooks.encodingChoices() : EncodingChoiceState{};
    const DocumentCodes codes = NewDocumentCodes(choices);
    DecodedText decoded;
    decoded.text = text;
    decoded.encodingCode = codes.encodingCode;
    decoded.lineEndCode = codes.lineEndCode;
    while (find(NewDocumentName(m_nextNewNumber, typeName)))
        ++m_nextNewNumber;
    return addWindow(NewDocumentName(m_nextNewNumber++, typeName), true, decoded);
}

DocId DocumentWindows::addWindow(const QString &identity, bool isNew, const DecodedText &text)
{
    const Settings &settings = settingsOf(m_form);
    QMdiArea &area = m_form.mdiArea();
    const DocId doc = m_nextId++;

    // The list entry and the tab come first; the window follows them.
    m_order.append(doc);
    const QString fileType = extype(identity, isNew, m_rules);
    m_tabs->addDocument(doc, identity, GetIconIndex(fileType, m_rules));

    m_creating = true;
    area.setUpdatesEnabled(false); // no flicker while the window is built
    auto *c = new TMDIChild(doc);
    m_windows.insert(doc, c);
    c->setIdentity(identity, isNew);
    c->fileType = fileType;
    c->wheelLines = settings.txtWheelValue;
    c->setHtmlBarOnTop(settings.chkHTMLBarTop);
    c->closeQuery = [this](TMDIChild &w) { return closeQuery(w); };
    c->closed = [this](TMDIChild &w) { closed(w); };
    connect(c, &TMDIChild::splitEditorCreated, this, [this, c](Editor *editor) {
        m_colouring.apply(*editor, c->fileType, settingsOf(m_form));
        applyWrap(*editor);
        wireEditor(c, editor);
    });

    Editor *editor = c->Editor1();
    m_colouring.apply(*editor, fileType, settings);
    editor->setUndoLimit(settings.updUndoMax);
    if (settings.chkDragCopy)
        editor->view()->setContextMenuPolicy(Qt::NoContextMenu);
    editor->setText(text.text);
    applyWrap(*editor);
    c->Tag = text.encodingCode;
    c->lineEndCode = text.lineEndCode;
    c->raw = text.raw;
    wireEditor(c, editor);

    area.addSubWindow(c);
    if (settings.chkChildMax)
        c->showMaximized();
    else
        c->show();
    area.setUpdatesEnabled(true);
    m_creating = false;

    m_form.statusPanels().setText(4, ChangeViewExt(fileType));
    if (!text.statusMessage.isEmpty() && m_form.context().notes)
        m_form.context().notes->FTPNews(text.statusMessage);
    area.setActiveSubWindow(c);
    editor->setFocus();
    m_tabs->selectDocument(doc);
    EditorMode();
    onActivate(c);
    emit documentOpened(doc);
    return doc;
}

void DocumentWindows::applyWrap(Editor &editor)
{
    // The wrap commands (actWordWrap1 at the window edge, actWordWrap2 at updWrapByte columns) are
    // kept checked in main.ini; the control itself wraps and shows the vertical scroll bar when
    // needed. Wrapping at the window edge never needs a horizontal one.
    const ActionRegistry &actions = m_form.actions();
    if (isCheckedIfPresent(actions, "actWordWrap1"))
        editor.setWrapMode(Editor::WrapMode::WindowEdge);
    else if (isCheckedIfPresent(actions, "actWordWrap2"))
        editor.setWrapMode(Editor::WrapMode::FixedWidth, std::max(settingsOf(m_form).updWrapByte, 1));
    else
        editor.setWrapMode(Editor::WrapMode::None);
    editor.view()->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR,
                                 static_cast<unsigned long>(editor.wrapMode() != Editor::WrapMode::WindowEdge));
}

void DocumentWindows::wireEditor(TMDIChild *c, Editor *editor)
{
    connect(editor, &Editor::caretMoved, this, [this, c] { onEditorStateChanged(c); });
    connect(editor, &Editor::modificationChanged, this, [this, c] { onEditorStateChanged(c); });
    connect(editor, &Editor::textReplaced, this, [this, c] { onEditorStateChanged(c); });
    connect(editor, &Editor::textChanged, this, [this, c] { onEditorStateChanged(c); });
    connect(editor, &Editor::selectionChanged, this, [this, c] { onSelectionChanged(c); });
}

// ---- Activation and modes ----

void DocumentWindows::onActivate(QMdiSubWindow *window)
{
    auto *c = qobject_cast<TMDIChild *>(window);
    if (!c || m_creating || !m_windows.contains(c->id()))
        return;
    const Settings &settings = settingsOf(m_form);
    StatusPanels &panels = m_form.statusPanels();
    ActionRegistry &actions = m_form.actions();

    if (c->freshlyCreated) {
        c->freshlyCreated = false;
    } else {
        for (Editor *editor : {c->Editor1(), c->splitEditor()}) {
            if (!editor)
                continue;
            editor->setOverwriteMode(isCheckedIfPresent(actions, "actOverWrite"));
            editor->setBoxSelection(isCheckedIfPresent(actions, "actSelBox"));
        }
        panels.setText(4, ChangeViewExt(c->fileType));
        m_tabs->selectDocument(c->id());
        if (activationRecomputesMode(m_mode, EditorModeOf(c->isPreviewShown(), c->fileType)))
            EditorMode();
    }
    if (c->isPreviewShown()) {
        browseversion(*c);
    } else {
        panels.setText(6, EncodingLabel(c->Tag));
        panels.setText(7, LineEndLabel(c->lineEndCode));
        Editor *editor = c->activeEditor();
        setEnabledIfPresent(actions, "actShowLintWindow", c->lintPane()->isVisible());
        setEnabledIfPresent(actions, "actSave", editor->isModified());
        setEnabledIfPresent(actions, "actUndo", editor->canUndo());
        setEnabledIfPresent(actions, "actRedo", editor->canRedo());
        panels.setText(5, inputModeText(m_inputMode));
        StatusView();
        onSelectionChanged(c);
    }
    Q_UNUSED(settings);
    if (m_hooks.followActive)
        m_hooks.followActive(c->id());
    emit activeDocumentChanged(c->id());
}

void DocumentWindows::EditorMode()
{
    TMDIChild *c = activeChild();
    if (!c)
        return;
    c->mode = EditorModeOf(c->isPreviewShown(), c->fileType);
    applyMode(c->mode, c);
}

void DocumentWindows::applyMode(DocumentMode mode, TMDIChild *c)
{
    m_mode = mode;
    const ModeLook look = lookOf(mode, m_hooks.checkers);
    m_form.applyLevel(look.level);
    m_form.HTMLMenu(look.htmlMenus);
    QString caption = QStringLiteral("Quillon");
    const QString docType = m_hooks.documentTypeName ? m_hooks.documentTypeName() : QString();
    if (look.captionWithDocType && !docType.isEmpty())
        caption += QStringLiteral(" : ") + docType;
    if (mode != DocumentMode::Preview)
        m_form.setWindowTitle(caption);
    c->applyLook(look, settingsOf(m_form).chkHTMLColor);
    if (mode == DocumentMode::Preview)
        browseversion(*c);
}

void DocumentWindows::browseversion(TMDIChild &c)
{
    StatusPanels &panels = m_form.statusPanels();
    for (int i = 1; i <= 7; ++i)
        panels.setText(i, QString());
    m_form.applyLevel(3);
    panels.setText(2, previewSizePanelText(c.previewSheet()->width(), c.previewSheet()->height()));
}

void DocumentWindows::StatusView()
{
    const Editor *editor = AEd();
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
    panels.setText(3, modifiedPanelText(editor->isModified()));
}

void DocumentWindows::onEditorStateChanged(TMDIChild *c)
{
    if (c != activeChild() || m_creating)
        return;
    StatusView();
    const Editor *editor = c->activeEditor();
    setEnabledIfPresent(m_form.actions(), "actSave", editor->isModified());
    setEnabledIfPresent(m_form.actions(), "actUndo", editor->canUndo());
    setEnabledIfPresent(m_form.actions(), "actRedo", editor->canRedo());
}

void DocumentWindows::onSelectionChanged(TMDIChild *c)
{
    if (c != activeChild() || c->isPreviewShown())
        return;
    const Editor *editor = c->activeEditor();
    const bool selection = editor->hasSelection();
    const bool previewable = lookOf(c->mode, m_hooks.checkers).previewButtons;
    c->button("btnSelPrevMode")->setEnabled(previewable && selection
                                             && QFileInfo(c->path()).suffix().toLower() != QLatin1String("css"));
    setEnabledIfPresent(m_form.actions(), "actCopy", selection);
    setEnabledIfPresent(m_form.actions(), "actCut", selection);
    StatusView();
}

void DocumentWindows::setCountingCharacters(bool on)
{
    m_countCharacters = on;
    StatusView();
}

void DocumentWindows::onPanelClicked(int panel)
{
    if (panel == 1) {
        if (QAction *jump = m_form.actions().find(QStringLiteral("actLineJump")))
            jump->trigger();
    } else if (panel == 2) {
        setCountingCharacters(!m_countCharacters);
    } else if (panel == 5 && activeChild()) {
        m_inputMode = nextInputMode(m_inputMode, m_mode == DocumentMode::Html);
        if (QAction *special = m_form.actions().find(QStringLiteral("actSpecialCharMode")))
            special->setChecked(m_inputMode == InputMode::Special);
        m_form.statusPanels().setText(5, inputModeText(m_inputMode));
    }
}

// ---- Finding and focusing ----

bool DocumentWindows::MDIFocus(const QString &path)
{
    const DocId doc = find(path);
    if (!doc)
        return false;
    focus(doc);
    return true;
}

void DocumentWindows::focus(DocId doc)
{
    TMDIChild *c = child(doc);
    if (!c)
        return;
    m_form.mdiArea().setActiveSubWindow(c);
    EditorMode();
    const int index = m_tabs->indexOf(doc);
    m_tabs->selectDocument(index >= 0 ? doc : m_tabs->documentAt(0));
    if (m_hooks.followActive)
        m_hooks.followActive(doc);
}

bool DocumentWindows::MDIWindowClose(const QString &path)
{
    // Searched from the last window, as the list order is the user's.
    const DocId doc = find(path);
    if (!doc)
        return false;
    return child(doc)->close();
}

QList<TMDIChild *> DocumentWindows::windowsByStacking() const
{
    QList<TMDIChild *> windows;
    const auto list = m_form.mdiArea().subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if (auto *c = qobject_cast<TMDIChild *>(*it); c && m_windows.contains(c->id()))
            windows.append(c);
    return windows;
}

int DocumentWindows::GetMDINumber(const QString &path) const
{
    const DocId doc = find(path);
    if (!doc)
        return -1;
    return int(windowsByStacking().indexOf(child(doc)));
}

Editor *DocumentWindows::AEd() const
{
    const TMDIChild *c = activeChild();
    if (!c || c->isPreviewShown())
        return nullptr;
    return c->activeEditor();
}

bool DocumentWindows::MDICheck() const
{
    const TMDIChild *c = activeChild();
    return c && !c->isPreviewShown();
}

int DocumentWindows::GetTabNum(int x) const
{
    return m_tabs->GetTabNum(x);
}

void DocumentWindows::BeginSplit()
{
    if (TMDIChild *c = activeChild(); c && !c->isPreviewShown()) {
        c->BeginSplit(settingsOf(m_form).chkEditorSplitVertical);
        c->activeEditor()->setFocus();
    }
}

bool DocumentWindows::CheckWindowSplit() const
{
    const TMDIChild *c = activeChild();
    return c && c->isSplit();
}

// ---- Closing ----

bool DocumentWindows::closeQuery(TMDIChild &c)
{
    if (m_forceClose.value(c.id()))
        return true;
    Prompter &prompter = *m_form.context().prompter;
    if (m_hooks.lintRunning && m_hooks.lintRunning(c.id())) {
        const Answer a = prompter.ask(PromptKind::Warning, QStringLiteral("現在HTMLの文法をチェック中ですが、中断しますか？"),
                                      Answer::Yes | Answer::Cancel);
        if (a != Answer::Yes) {
            m_closeAllRunning = false;
            return false;
        }
        if (m_hooks.stopLint)
            m_hooks.stopLint(c.id());
    }
    if (c.isSplit())
        c.BeginSplit(false);
    m_closing.insert(c.id(), {c.path(), c.isNew()});
    if (!saveOnClose(c)) {
        m_closing.remove(c.id());
        m_closeAllRunning = false;
        return false;
    }
    return true;
}

bool DocumentWindows::saveOnClose(TMDIChild &c)
{
    if (!c.Editor1()->isModified())
        return true;
    Prompter &prompter = *m_form.context().prompter;
    const QString question = QStringLiteral("「") + c.path() + QStringLiteral("」の内容が変更されています。\n変更を保存しますか？");
    const Answer a = prompter.ask(PromptKind::Confirmation, question, Answer::Yes | Answer::No | Answer::Cancel);
    if (a == Answer::No)
        return true;
    if (a != Answer::Yes)
        return false;

    QString target = c.path();
    if (c.isNew()) {
        const std::optional<QString> chosen = askSaveName(c.id());
        if (!chosen)
            return false;
        target = *chosen;
        const QString extension = GetMatchExtension(c.path(), true, m_rules);
        if (QFileInfo(target).suffix().isEmpty() && !extension.isEmpty())
            target += u'.' + extension;
    }
    const bool wasNew = c.isNew();
    const SaveResult outcome = save(c.id(), target);
    if (!outcome) {
        // The window stays, with its text and its modified mark; a running close-all stops.
        if (!outcome.cancelled)
            prompter.ask(PromptKind::Error,
                     QStringLiteral("「") + target + QStringLiteral("」を保存できませんでした。\n") + outcome.error, Answer::Ok);
        return false;
    }
    if (wasNew) {
        if (m_hooks.recent)
            m_hooks.recent(c.path());
    } else if (m_form.context().notes) {
        m_form.context().notes->FTPNews(QStringLiteral("上書き保存 : ") + c.path());
    }
    return true;
}

void DocumentWindows::closed(TMDIChild &c)
{
    const DocId doc = c.id();
    const Closing before = m_closing.take(doc);
    if (!before.name.isEmpty())
        m_previews.removeFor(before.name, before.isNew);
    else
        m_previews.removeFor(c.path(), c.isNew());
    m_forceClose.remove(doc);
    m_tabs->removeDocument(doc);
    m_order.removeAll(doc);
    m_windows.remove(doc);
    c.closeQuery = nullptr;
    c.closed = nullptr;
    emit documentClosed(doc);
    if (m_order.isEmpty()) {
        m_mode = DocumentMode::Text;
        m_form.Initialize();
    }
}

bool DocumentWindows::closeAll(bool keepActive)
{
    // Files that arrive while the questions are open wait until the walk is over.
    auto hold = BusyGate::instance().hold();
    PaintLock lock(&m_form.mdiArea(), true);
    QList<QPointer<TMDIChild>> snapshot;
    for (TMDIChild *c : windowsByStacking())
        snapshot.append(c);
    const int first = keepActive ? 1 : 0;
    m_closeAllRunning = true;
    for (qsizetype i = snapshot.size() - 1; i >= first; --i) {
        QCoreApplication::processEvents();
        if (!m_closeAllRunning)
            break;
        if (TMDIChild *c = snapshot.at(i))
            c->close();
    }
    const bool completed = m_closeAllRunning;
    m_closeAllRunning = false;
    return completed;
}

// ---- Tabs ----

void DocumentWindows::onTabMoved(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size())
        return;
    m_order.move(from, to);
}

void DocumentWindows::swapTab(int direction)
{
    DocId doc = m_tabs->menuDocument();
    if (!child(doc))
        doc = activeDocument();
    const int index = m_tabs->indexOf(doc);
    const int other = index + direction;
    if (index < 0 || other < 0 || other >= m_tabs->count())
        return;
    const DocId active = activeDocument();
    m_tabs->moveTab(index, other); // reports documentMoved, which moves the list entry
    if (active)
        m_tabs->selectDocument(active);
}

void DocumentWindows::moveFocus(int direction)
{
    if (!MDICheck() || m_order.isEmpty())
        return;
    const qsizetype index = m_order.indexOf(activeDocument());
    const qsizetype n = m_order.size();
    const DocId next = m_order.at(((index + direction) % n + n) % n);
    PaintLock lock(&m_form.mdiArea(), true);
    focus(next);
}

void DocumentWindows::showTabMenu(DocId doc, const QPoint &globalPos)
{
    const int index = m_tabs->indexOf(doc);
    if (index < 0)
        return;
    QMenu menu;
    menu.setObjectName(QStringLiteral("TBPopFiles"));
    QAction *close = menu.addAction(QStringLiteral("「") + m_tabs->tabText(index) + QStringLiteral("」を閉じる"));
    close->setObjectName(QStringLiteral("mnuTabClose"));
    close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
    close->setStatusTip(m_tabs->tabToolTip(index));
    close->setToolTip(m_tabs->tabToolTip(index));
    connect(close, &QAction::triggered, this, [this, doc] {
        if (TMDIChild *c = child(doc))
            c->close();
    });
    ActionRegistry &actions = m_form.actions();
    for (const char *name : {"actWindowCloseAll", "actWindowCloseNoActive", "actTabLeft", "actTabRight"})
        if (QAction *action = actions.find(QString::fromLatin1(name)))
            menu.addAction(action);
    menu.exec(globalPos);
}

void DocumentWindows::refreshTab(TMDIChild &c)
{
    const int index = m_tabs->indexOf(c.id());
    if (index >= 0)
        m_tabs->setDocument(index, c.id(), c.path(), GetIconIndex(c.fileType, m_rules));
}

// ---- DocumentRegistry ----

QString DocumentWindows::name(DocId doc) const
{
    const TMDIChild *c = child(doc);
    return c ? c->path() : QString();
}

bool DocumentWindows::isNew(DocId doc) const
{
    const TMDIChild *c = child(doc);
    return c && c->isNew();
}

bool DocumentWindows::isModified(DocId doc) const
{
    const TMDIChild *c = child(doc);
    return c && c->Editor1()->isModified();
}

void DocumentWindows::setModified(DocId doc, bool modified)
{
    // The editor can only forget a change; "modified" without a change is not kept.
    if (TMDIChild *c = child(doc); c && !modified) {
        c->Editor1()->markSaved();
        if (c == activeChild())
            StatusView();
    }
}

SaveResult DocumentWindows::save(DocId doc, const QString &path)
{
    TMDIChild *c = child(doc);
    if (!c)
        return {false, QStringLiteral("no document")};
    const SaveResult outcome = m_hooks.saveCode ? m_hooks.saveCode(*c, path) : defaultSaveCode(*c, path);
    if (!outcome)
        return outcome;
    const QString saved = canonical(path);
    if (c->isNew() || saved != c->path()) {
        c->setIdentity(saved, false);
        c->fileType = extype(saved, false, m_rules);
        refreshTab(*c);
    }
    c->Editor1()->markSaved();
    if (c == activeChild())
        onActivate(c);
    return outcome;
}

SaveResult DocumentWindows::defaultSaveCode(TMDIChild &c, const QString &path)
{
    const EncodingChoiceState choices = m_hooks.encodingChoices ? m_hooks.encodingChoices() : EncodingChoiceState{};
    const EncodedText encoded =
        EncodeForSave(c.Editor1()->text(), DocumentCodes{c.Tag, c.lineEndCode, c.raw}, choices);
    if (!encoded.ok())
        return {false, DescribeUnmappable(c.Editor1()->text(), encoded.unmappable)};
    if (const auto error = SaveStringToFile(path, encoded.bytes))
        return {false, error->message};
    c.Tag = encoded.encodingCode;
    c.lineEndCode = encoded.lineEndCode;
    return {};
}

std::optional<QString> DocumentWindows::askSaveName(DocId doc)
{
    TMDIChild *c = child(doc);
    if (!c)
        return std::nullopt;
    if (m_hooks.askSaveName)
        return m_hooks.askSaveName(*c);
    auto hold = BusyGate::instance().hold();
    const QString chosen = QFileDialog::getSaveFileName(&m_form);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void DocumentWindows::close(DocId doc)
{
    if (TMDIChild *c = child(doc)) {
        m_forceClose.insert(doc, true);
        c->close();
    }
}

void DocumentWindows::deletePreviewFile(DocId doc)
{
    if (const TMDIChild *c = child(doc))
        m_previews.removeFor(c->path(), c->isNew());
}

// ---- Actions ----

void DocumentWindows::registerActions()
{
    ActionRegistry &actions = m_form.actions();
    auto add = [&](const char *name, const QString &caption, int tag, auto slot) {
        QAction *action = actions.add(QString::fromLatin1(name), caption, tag);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("actWindowClose", QStringLiteral("現在のﾍﾟｰｼﾞを閉じる(&W)"), 1, [this] {
        if (TMDIChild *c = activeChild())
            c->close();
    });
    add("actWindowCloseAll", QStringLiteral("すべて閉じる(&L)"), 1, [this] { closeAll(false); });
    add("actWindowCloseNoActive", QStringLiteral("ｱｸﾃｨﾌﾞな編集画面以外をすべて閉じる(&T)"), 1, [this] { closeAll(true); });
    add("actTabLeft", QStringLiteral("ﾀﾌﾞをひとつ左へ移動"), 1, [this] { swapTab(-1); });
    add("actTabRight", QStringLiteral("ﾀﾌﾞをひとつ右へ移動"), 1, [this] { swapTab(+1); });
    add("actTabMoveLeft", QStringLiteral("ﾀﾌﾞを左へﾌｫｰｶｽ(&L)"), 1, [this] { moveFocus(-1); });
    add("actTabMoveRight", QStringLiteral("ﾀﾌﾞを右へﾌｫｰｶｽ(&R)"), 1, [this] { moveFocus(+1); });
    add("actEditorSplitter", QStringLiteral("編集画面を分割(&S)"), 1, [this] { BeginSplit(); });

    // The preview commands press the active window's sheet buttons; the preview issue connects those.
    auto press = [this](const char *button) {
        return [this, button] {
            if (TMDIChild *c = activeChild(); c && c->button(button)->isEnabled())
                c->button(button)->click();
        };
    };
    auto *group = new QActionGroup(this);
    for (auto [name, caption, button] : {std::tuple{"actMDI_HTML", "HTML編集", "btnHTMLMode"},
                                         std::tuple{"actMDI_PREVIEW", "ﾌﾟﾚﾋﾞｭｰ", "btnPrevMode"},
                                         std::tuple{"actMDI_SELPREVIEW", "選択ﾌﾟﾚﾋﾞｭｰ", "btnSelPrevMode"}}) {
        QAction *action = add(name, QString::fromUtf8(caption), 2, press(button));
        action->setCheckable(true);
        group->addAction(action);
    }

    // Tab styles (a radio group) and tab images; kept in main.ini.
    auto *styles = new QActionGroup(this);
    const std::tuple<const char *, const char *, FileTabBar::Style> styleActions[] = {
        {"actTabstyle_TAB", "ﾉｰﾏﾙﾀﾌﾞ(&N)", FileTabBar::Style::Tabs},
        {"actTabstyle_BUTTON", "ﾎﾞﾀﾝ(&B)", FileTabBar::Style::Buttons},
        {"actTabstyle_FLATBUTTON", "ﾌﾗｯﾄﾎﾞﾀﾝ(&F)", FileTabBar::Style::FlatButtons},
    };
    for (const auto &[name, caption, style] : styleActions) {
        const FileTabBar::Style s = style;
        QAction *action = add(name, QString::fromUtf8(caption), 0, [this, s] { m_tabs->setTabStyle(s); });
        action->setCheckable(true);
        action->setChecked(m_tabs->tabStyle() == s);
        styles->addAction(action);
    }
    QAction *icons = add("actTabIcon", QStringLiteral("ﾀﾌﾞにｱｲｺﾝを付ける(&D)"), 0, [this](bool on) { m_tabs->setIconsShown(on); });
    icons->setCheckable(true);
    icons->setChecked(m_tabs->iconsShown());
}

} // namespace quillon
