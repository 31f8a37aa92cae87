#pragma once

// The document window: one open document inside the main window's MDI area. It holds the editor
// (and the split editor), the page control with the edit and preview sheets, the HTML bar, the lint
// pane's place and the per-document state. Opening, closing and modes are run by DocumentWindows.
#include "windows/document_mode.h"
#include "windows/document_registry.h"

#include <QMdiSubWindow>
#include <QStringList>

#include <array>
#include <functional>

class QFrame;
class QSplitter;
class QStackedWidget;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace quillon {

class Editor;
struct ModeLook;

class TMDIChild : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit TMDIChild(DocId id, QWidget *parent = nullptr);
    ~TMDIChild() override;

    DocId id() const { return m_id; }

    // Identity: the canonical path of the file, or for a new document its "Nontitle..." name.
    QString path() const { return m_path; }
    bool isNew() const { return m_isNew; }
    void setIdentity(const QString &path, bool isNew);

    QString fileType;
    int Tag = 0;         // encoding code
    int lineEndCode = 0;
    bool raw = false;
    DocumentMode mode = DocumentMode::Text;
    std::array<bool, 10> bookmarkFlags{};
    QStringList strings; // per-window list of the input-assistance commands
    bool freshlyCreated = true;
    int wheelLines = 3;

    // The preview sheet (sheet 1) and the caption's "*" mark go together.
    bool isPreviewShown() const;
    void showPreviewSheet(bool on);
    QWidget *previewSheet() const { return m_tbswb; }

    Editor *Editor1() const { return m_editor; }
    Editor *splitEditor() const { return m_split; }
    bool isSplit() const { return m_split != nullptr; }
    // True while the split editor has the keyboard focus.
    bool splitFocused() const { return m_splitFocused; }
    // The editor commands act on: the split editor when it has the focus.
    Editor *activeEditor() const;
    // Toggles the split: the second view shows the same document, half the window, left (vertical
    // split) or top. Returns the new editor, or nullptr when the split ended.
    Editor *BeginSplit(bool vertical);

    void setHtmlBarOnTop(bool top);
    // The HTML bar and the check button as the mode's look says.
    void applyLook(const ModeLook &look, bool colorPanelAllowed);
    QToolBar *tabHTML() const { return m_tabHTML; }
    QToolButton *button(const char *objectName) const;
    bool isBarItemVisible(QWidget *item) const;
    QFrame *lintPane() const { return m_tbtlint; }

    // Decides whether the window may close (questions, saving); set by the owner.
    std::function<bool(TMDIChild &)> closeQuery;
    // Runs once the window has agreed to close, before it is deleted.
    std::function<void(TMDIChild &)> closed;

signals:
    void splitEditorCreated(quillon::Editor *editor);
    void wheelScrolled(int lines);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateCaption();
    void setBarItemVisible(QWidget *item, bool visible);
    void watch(Editor *editor);

    DocId m_id;
    QString m_path;
    bool m_isNew = false;
    QStackedWidget *m_pcl = nullptr;
    QWidget *m_tbsEdit = nullptr;
    QWidget *m_tbswb = nullptr;
    QSplitter *m_splitter = nullptr;
    Editor *m_editor = nullptr;
    Editor *m_split = nullptr;
    bool m_splitFocused = false;
    QVBoxLayout *m_layout = nullptr;
    QToolBar *m_tabHTML = nullptr;
    QFrame *m_pnlColor = nullptr;
    QFrame *m_tbtlint = nullptr;
    int m_wheelRemainder = 0;
};

} // namespace quillon
