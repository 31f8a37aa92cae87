#pragma once

// The insertion primitives every piece of generated markup goes through: InsTag puts a pair of
// texts around the selection or the caret after the grammar checks, InsTag2 and LU give tags the
// configured case and XHTML form, InsLetter replaces the selection. Each insertion is one undo
// step.
#include "caret_context.h"
#include "insertion_checks.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quillon {

class Editor;
struct Settings;

// The active document as insertions see it.
struct InsertionTarget {
    Editor *editor = nullptr;   // nullptr: no document in edit view
    DocumentMode mode = DocumentMode::Html;
    QString path;               // empty for a document never saved
    bool isNew = true;
    QString charset;            // the charset name of the document's encoding
};

struct LastInsertion {
    enum class Kind { None, TagPair, Text };
    Kind kind = Kind::None;
    QByteArray first;    // before, or the plain text
    QByteArray second;   // after
};

class TagInserter {
public:
    TagInserter(AssistEnvironment env, const Settings &settings);

    void InsTag(const InsertionTarget &target, const QByteArray &before, const QByteArray &after);
    void InsTag2(const InsertionTarget &target, QByteArray before, QByteArray after);
    QByteArray LU(QByteArrayView tag) const;
    void InsLetter(const InsertionTarget &target, const QByteArray &text);
    // actReTag: the last insertion again, without asking anything a template asked.
    void actReTag(const InsertionTarget &target);

    const LastInsertion &lastInsertion() const { return m_last; }
    // actKeepSelect: a wrapped selection stays selected.
    void setKeepSelection(bool on) { m_keepSelection = on; }
    // Extra attributes (built by a dialog) that the next InsTag2 puts into its start tag; used
    // once whatever that call does with them.
    void setPendingExtraAttributes(QByteArray attributes) { m_pendingExtraAttributes = std::move(attributes); }
    const QByteArray &pendingExtraAttributes() const { return m_pendingExtraAttributes; }
    // A caller that has checked the grammar itself skips the element check of the next InsTag.
    void skipNextArrowCheck() { m_skipArrowCheck = true; }

    const AssistEnvironment &environment() const { return m_env; }
    const Settings &settings() const { return m_settings; }

private:
    bool passesChecks(const InsertionTarget &target, const QByteArray &text, qsizetype caret, qsizetype selectionLength,
                      const QByteArray &before, const QByteArray &after, bool skipArrow);
    bool headingLevelAccepted(const QByteArray &text, qsizetype caret, const QByteArray &before);

    AssistEnvironment m_env;
    const Settings &m_settings;
    LastInsertion m_last;
    QByteArray m_pendingExtraAttributes;
    bool m_keepSelection = false;
    bool m_skipArrowCheck = false;
};

// One indent step for an indent width: |w| tabs when negative, w blanks otherwise.
QByteArray indentStep(int width);

} // namespace quillon
