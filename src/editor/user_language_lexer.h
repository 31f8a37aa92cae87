#pragma once

// The lexer of user languages: reserved words, one line-comment prefix and bracket ranges (from a
// left to a right delimiter, possibly over several lines), as the language files define them.
#include "settings/editor_props.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QList>
#include <QSet>

namespace quillon {

struct UserLanguageDefinition {
    struct Bracket {
        QByteArray open;
        QByteArray close;
    };
    QSet<QByteArray> reservedWords; // whole words, compared exactly
    QByteArray commentPrefix;       // to the end of the line; empty for none
    QList<Bracket> brackets;        // delimiters compared without regard to ASCII case

    static UserLanguageDefinition fromProps(const EditorProps &props);
};

class UserLanguageLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    enum Style { DefaultStyle = 0, ReservedStyle = 1, CommentStyle = 2, FirstBracketStyle = 3 };
    // Styles above 31 are the control's own (line numbers, brace highlight).
    static constexpr int MaxBrackets = 28;

    explicit UserLanguageLexer(QObject *parent = nullptr);

    void setDefinition(UserLanguageDefinition definition);
    const UserLanguageDefinition &definition() const { return m_definition; }

    const char *language() const override { return "UserLanguage"; }
    QString description(int style) const override;
    void styleText(int start, int end) override;

private:
    UserLanguageDefinition m_definition;
};

} // namespace quillon
