#include "windows/document_windows.h"

#include "windows/action_state.h"
#include "windows/file_tab_bar.h"
#include "windows/main_window_host.h"
#include "windows/mdi_child.h"
#include "windows/status_panels.h"
#include "editor/editor.h"
#include "encoding/mapped_file.h"
#include "encoding/piecewise_decode.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "settings/property_store.h"
#include "settings/settings.h"
#include "settings/user_languages.h"

#include <QMainWindow>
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


DocumentWindows::DocumentWindows(MainWindowHost &form, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_colouring(form.context().paths.dataFolder())
    , m_previews(form.context().paths.programFolder())
    , m_tabParts(form, *this)
    , m_status(form, *this)
    , m_closeSequence(form, *this)
{
    reloadFileTypes();

    connect(&form.mdiArea(), &QMdiArea::subWindowActivated, this, &DocumentWindows::onActivate);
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

void DocumentWindows::settingsChanged()
{
    reloadFileTypes();
    m_colouring.reload();
    m_status.settingsChanged();
}

void DocumentWindows::reloadFileTypes()
{
    m_rules = FileTypeRules::from(settingsOf(m_form), listUserLanguages(m_form.context().paths.dataFolder()));
    // A language added or removed moves the image indexes of the languages after it.
    for (DocId doc : m_order)
        if (TMDIChild *c = child(doc))
            m_tabParts.refresh(*c);
}

QString DocumentWindows::canonical(const QString &path)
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
    if (QFileInfo(identity).isDir()) {
        // A folder is no document: opening it would give an empty window that can never be saved.
        if (error)
            *error = QStringLiteral("「") + identity + QStringLiteral("」はフォルダです。開けません。");
        return 0;
    }
    if (!QFileInfo(identity).isFile())
        return addWindow(identity, false, DecodedText{});
    const bool autoRecognize = m_hooks.encodingChoices ? m_hooks.encodingChoices().autoRecognize : true;
    auto mapped = MappedFile::open(identity);
    if (auto *failure = std::get_if<FileError>(&mapped)) {
        if (error)
            *error = failure->message;
        return 0;
    }
    // Decoded piece by piece into the editor: no whole decoded copy beside the editor's.
    MappedFile &file = *std::get<std::unique_ptr<MappedFile>>(mapped);
    return addWindow(identity, false, DecodedText{}, [&file, autoRecognize](Editor &editor) {
        DecodedText codes = RecognizeAndDecodeInto(
            file.bytes(), autoRecognize,
            {[&editor](qsizetype size) { editor.beginLoad(size); },
             [&editor](QByteArrayView piece) { editor.appendLoaded(piece); },
             [&file](qsizetype offset) { file.releaseUpTo(offset); }});
        editor.endLoad();
        return codes;
    });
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

DocId DocumentWindows::addWindow(const QString &identity, bool isNew, const DecodedText &given,
                                 const std::function<DecodedText(Editor &)> &load)
{
    const Settings &settings = settingsOf(m_form);
    QMdiArea &area = m_form.mdiArea();
    const DocId doc = m_nextId++;

    // The list entry and the tab come first; the window follows them.
    m_order.append(doc);
    const QString fileType = extype(identity, isNew, m_rules);
    tabs().addDocument(doc, identity, GetIconIndex(fileType, m_rules));

    m_creating = true;
    area.setUpdatesEnabled(false); // no flicker while the window is built
    auto *c = new TMDIChild(doc);
    m_windows.insert(doc, c);
    c->setIdentity(identity, isNew);
    c->fileType = fileType;
    c->wheelLines = settings.txtWheelValue;
    c->setHtmlBarOnTop(settings.chkHTMLBarTop);
    c->closeQuery = [this](TMDIChild &w) { return m_closeSequence.closeQuery(w); };
    c->closed = [this](TMDIChild &w) { m_closeSequence.closed(w); };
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
    DecodedText loaded;
    if (load)
        loaded = load(*editor);
    else
        editor->setText(given.text);
    const DecodedText &text = load ? loaded : given;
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
    tabs().selectDocument(doc);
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
    connect(editor, &Editor::caretMoved, this, [this, c] { m_status.editorStateChanged(c); });
    connect(editor, &Editor::modificationChanged, this, [this, c] { m_status.editorStateChanged(c); });
    connect(editor, &Editor::textReplaced, this, [this, c] { m_status.editorStateChanged(c); });
    connect(editor, &Editor::textChanged, this, [this, c] { m_status.editorStateChanged(c); });
    connect(editor, &Editor::selectionChanged, this, [this, c] { m_status.selectionChanged(c); });
    wireReadOnlyNote(editor);
}

// ---- Activation and modes ----

void DocumentWindows::onActivate(QMdiSubWindow *window)
{
    auto *c = qobject_cast<TMDIChild *>(window);
    if (!c || m_creating || !m_windows.contains(c->id()))
        return;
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
        m_form.statusPanels().setText(4, ChangeViewExt(c->fileType));
        tabs().selectDocument(c->id());
        if (activationRecomputesMode(m_mode, EditorModeOf(c->isPreviewShown(), c->fileType)))
            EditorMode();
    }
    if (c->isPreviewShown())
        m_status.showPreview(*c);
    else
        m_status.showDocument(*c);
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
    // The level rule enables save, undo and the rest wholesale; the document's own state decides.
    if (mode != DocumentMode::Preview)
        m_status.applyDocumentActions(*c);
    m_form.HTMLMenu(look.htmlMenus);
    QString caption = QStringLiteral("Quillon");
    const QString docType = m_hooks.documentTypeName ? m_hooks.documentTypeName() : QString();
    if (look.captionWithDocType && !docType.isEmpty())
        caption += QStringLiteral(" : ") + docType;
    if (mode != DocumentMode::Preview)
        m_form.mainWindow().setWindowTitle(caption);
    c->applyLook(look, settingsOf(m_form).chkHTMLColor);
    if (mode == DocumentMode::Preview)
        m_status.showPreview(*c);
}

void DocumentWindows::refreshStatus(DocId doc)
{
    if (TMDIChild *c = child(doc); c && c == activeChild() && !c->isPreviewShown())
        m_status.showDocument(*c);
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
    const int index = tabs().indexOf(doc);
    tabs().selectDocument(index >= 0 ? doc : tabs().documentAt(0));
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
    return tabs().GetTabNum(x);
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

// ---- The parts' calls ----

void DocumentWindows::moveInOrder(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_order.size() || to >= m_order.size())
        return;
    m_order.move(from, to);
}

void DocumentWindows::forget(TMDIChild &c)
{
    const DocId doc = c.id();
    tabs().removeDocument(doc);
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
            m_status.StatusView();
    }
}

SaveResult DocumentWindows::save(DocId doc, const QString &path)
{
    TMDIChild *c = child(doc);
    if (!c)
        return {false, QStringLiteral("no document")};
    if (!m_hooks.saveCode)
        return {false, QStringLiteral("保存の処理が用意されていません。")};
    const SaveResult outcome = m_hooks.saveCode(*c, path);
    if (!outcome)
        return outcome;
    const QString saved = canonical(path);
    const bool renamed = c->isNew() || saved != c->path();
    if (renamed) {
        c->setIdentity(saved, false);
        c->fileType = extype(saved, false, m_rules);
        m_tabParts.refresh(*c);
        // Everything that follows from the name: colouring, the read-only state, the mode.
        for (Editor *editor : {c->Editor1(), c->splitEditor()})
            if (editor)
                m_colouring.apply(*editor, c->fileType, settingsOf(m_form));
        setReadOnly(c->id(), !QFileInfo(saved).isWritable()); // the tab mark follows too
    }
    c->Editor1()->markSaved();
    if (c == activeChild()) {
        if (renamed)
            EditorMode();
        onActivate(c);
    }
    return outcome;
}

std::optional<QString> DocumentWindows::askSaveName(DocId doc)
{
    TMDIChild *c = child(doc);
    if (!c)
        return std::nullopt;
    if (m_hooks.askSaveName)
        return m_hooks.askSaveName(*c);
    auto hold = BusyGate::instance().hold();
    const QString chosen = QFileDialog::getSaveFileName(&m_form.mainWindow());
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void DocumentWindows::close(DocId doc)
{
    m_closeSequence.forceClose(doc);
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

}

} // namespace quillon
