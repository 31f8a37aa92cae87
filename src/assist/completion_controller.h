#pragma once

// The completion pop-up on the document editors: the triggers read from each editor's keys, the
// list state, typing in the list, and inserting the chosen candidate through the boilerplate
// insertion (literal texts go in as they stand).
#include "candidate_window.h"
#include "completion_candidates.h"
#include "editor/editor.h"
#include "insertion.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace quillon {

class BoilerplateInserter;

struct CompletionEnvironment {
    ActiveGrammar *grammar = nullptr;
    const DtdSettings *dtd = nullptr;
    const Settings *settings = nullptr;
    TagInserter *inserter = nullptr;
    BoilerplateInserter *boilerplate = nullptr;
    std::function<InsertionTarget(Editor *)> targetOf;   // the editor's document
    std::function<bool()> autoKey;                       // actAutoKey
    std::function<bool()> ignoreCloseTag;                // actIgnoreCloseTag
    std::function<bool()> specialInput;                  // special character input mode
    std::function<std::string()> defaultDocument;        // "html w"
    std::function<QDateTime()> clock;
    std::function<QStringList()> regExps;                // the stored regular expressions
    std::function<void(const QString &)> note;
    QByteArray indentElements;                           // "|table|ul|"
};

class CompletionController : public QObject {
    Q_OBJECT
public:
    explicit CompletionController(CompletionEnvironment env, QObject *parent = nullptr);
    ~CompletionController() override;

    // Reads the keys of one editor (a split view is attached on its own).
    void attach(Editor *editor);

    // HideKh: hides the window and resets the list state.
    void HideKh();
    // actInsertTag: the candidates the caret's place calls for, by hand.
    void actInsertTag(Editor *editor);
    // ShowAttrVList.
    bool ShowAttrVList(Editor *editor);

    Tkh &window() { return *m_window; }
    bool visible() const;
    Editor *listEditor() const { return m_editor; }
    // True when the editor's last change was a completion inserted after its typed "<".
    bool lastStepWasCompletionAfterLt(Editor &editor) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(Editor *editor, QKeyEvent *key);
    void keyRelease(Editor *editor, QKeyEvent *key);
    bool listKey(Editor *editor, QKeyEvent *key);
    bool lessThanTyped(Editor *editor);
    void showList(Editor *editor, const CandidateList &list, bool typeThrough);
    CompletionRequest request(Editor *editor, const CompletionFacts &facts, std::string_view text, std::size_t caret) const;
    void insertSelected(bool shift, bool bySpace);
    void scriptTimerFired(QTimer *timer);
    bool enabledFor(Editor *editor) const;

    CompletionEnvironment m_env;
    Tkh *m_window;
    QPointer<Editor> m_editor;   // the editor the list belongs to
    std::string m_filter;        // typedFilter
    bool m_typeThrough = false;
    bool m_insertCaption = false;
    bool m_valueList = false;
    bool m_openedByLessThan = false;
    std::string m_currentAttribute;
    CandidateKind m_kind = CandidateKind::None;
    QTimer m_tmrKouho;
    QTimer m_tmrIPerl;
    QTimer m_tmrIPHP;
    QPointer<Editor> m_timerEditor;
    char m_sigil = 0;
    // The last insertion after a typed "<": its editor and the text length it left.
    QPointer<Editor> m_afterLtEditor;
    qsizetype m_afterLtLength = -1;
};

} // namespace quillon
