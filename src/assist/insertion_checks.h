#pragma once

// The grammar questions asked before one insertion: a tag inside a tag, overlapping tags in the
// selection, and whether the element is allowed at the caret. One object serves one insertion,
// so a Cancel given here never reaches a later one.
#include "active_grammar.h"
#include "caret_context.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string_view>

namespace quillon {

class DtdSettings;
class Prompter;

// What the checks need from the running application.
struct AssistEnvironment {
    ActiveGrammar *grammar = nullptr;
    const DtdSettings *dtd = nullptr;
    Prompter *prompter = nullptr;
    std::function<void(const QString &)> note;   // the transient status note
};

inline constexpr const char *kTagInTagWarning = "タグ内にタグを挿入しようとしています。";

class InsertionChecks {
public:
    InsertionChecks(const AssistEnvironment &env, QByteArray text, qsizetype selectionStart, qsizetype selectionLength,
                    DocumentMode mode);

    // True when the caret is inside a tag and the user cancelled the warning.
    bool IsInTag() { return IsInTag2(QString::fromUtf8(kTagInTagWarning)); }
    bool IsInTag2(const QString &message);
    // True when the element may be inserted, possibly after the user chose Ignore.
    bool IsArrowTag(std::string_view name);
    // True when the selection holds unbalanced tags and the user cancelled the warning.
    bool IsOverWrap();

private:
    bool askCancelIgnore(const QString &text);
    void note(const QString &text);

    const AssistEnvironment &m_env;
    QByteArray m_text;
    qsizetype m_caret;
    qsizetype m_selectionLength;
    DocumentMode m_mode;
    bool m_inTagCancelled = false;
};

} // namespace quillon
