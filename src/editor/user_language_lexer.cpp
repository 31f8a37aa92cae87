#include "editor/user_language_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>

namespace quillon {

namespace {

using Base = QsciScintillaBase;

bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool matchesNoCase(const char *p, qsizetype available, const QByteArray &what)
{
    if (what.isEmpty() || what.size() > available)
        return false;
    return QByteArrayView(p, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

qsizetype findNoCase(QByteArrayView line, qsizetype from, const QByteArray &what)
{
    for (qsizetype p = from; p + what.size() <= line.size(); ++p) {
        if (matchesNoCase(line.data() + p, line.size() - p, what))
            return p;
    }
    return -1;
}

} // namespace

UserLanguageDefinition UserLanguageDefinition::fromProps(const EditorProps &props)
{
    UserLanguageDefinition d;
    for (const QString &w : props.reserveWordList) {
        if (!w.isEmpty())
            d.reservedWords.insert(w.toUtf8());
    }
    d.commentPrefix = props.commentPrefix.toUtf8();
    for (const BracketRange &b : props.brackets) {
        if (!b.left.isEmpty() && !b.right.isEmpty())
            d.brackets.append({b.left.toUtf8(), b.right.toUtf8()});
    }
    if (d.brackets.size() > UserLanguageLexer::MaxBrackets)
        d.brackets.resize(UserLanguageLexer::MaxBrackets);
    return d;
}

UserLanguageLexer::UserLanguageLexer(QObject *parent)
    : QsciLexerCustom(parent)
{
}

void UserLanguageLexer::setDefinition(UserLanguageDefinition definition)
{
    m_definition = std::move(definition);
    if (editor())
        editor()->SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);
}

QString UserLanguageLexer::description(int style) const
{
    switch (style) {
    case DefaultStyle:
        return QStringLiteral("Default");
    case ReservedStyle:
        return QStringLiteral("Reserved word");
    case CommentStyle:
        return QStringLiteral("Comment");
    default:
        if (style >= FirstBracketStyle && style < FirstBracketStyle + MaxBrackets)
            return QStringLiteral("Bracket %1").arg(style - FirstBracketStyle + 1);
        return {};
    }
}

void UserLanguageLexer::styleText(int start, int end)
{
    QsciScintilla *view = editor();
    if (!view)
        return;
    // Whole lines, starting from the state the line before ended in (inside bracket k: k + 1).
    int line = view->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
    const int lastLine = view->SendScintilla(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end));
    start = view->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    int state = line > 0 ? view->SendScintilla(Base::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)) : 0;
    if (state < 0 || state > m_definition.brackets.size())
        state = 0;
    startStyling(start);
    const auto &d = m_definition;
    for (; line <= lastLine; ++line) {
        const long lineStart = view->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long lineEnd = line + 1 < view->lines()
            ? view->SendScintilla(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1))
            : view->SendScintilla(Base::SCI_GETLENGTH);
        const qsizetype n = lineEnd - lineStart;
        const char *text = n > 0 ? reinterpret_cast<const char *>(view->SendScintilla(
                                       Base::SCI_GETRANGEPOINTER, static_cast<unsigned long>(lineStart), long(n)))
                                 : "";
        const QByteArrayView bytes(text, n);
        qsizetype p = 0;
        while (p < n) {
            if (state > 0) {
                const auto &b = d.brackets[state - 1];
                const qsizetype close = findNoCase(bytes, p, b.close);
                const qsizetype stop = close < 0 ? n : close + b.close.size();
                setStyling(int(stop - p), FirstBracketStyle + state - 1);
                p = stop;
                if (close >= 0)
                    state = 0;
                continue;
            }
            if (matchesNoCase(text + p, n - p, d.commentPrefix)) {
                setStyling(int(n - p), CommentStyle);
                p = n;
                continue;
            }
            const auto open = std::find_if(d.brackets.begin(), d.brackets.end(), [&](const auto &b) {
                return matchesNoCase(text + p, n - p, b.open);
            });
            if (open != d.brackets.end()) {
                state = int(open - d.brackets.begin()) + 1;
                setStyling(int(open->open.size()), FirstBracketStyle + state - 1);
                p += open->open.size();
                continue;
            }
            if (isWordByte(text[p])) {
                qsizetype q = p;
                while (q < n && isWordByte(text[q]))
                    ++q;
                const bool reserved = d.reservedWords.contains(QByteArray(text + p, q - p));
                setStyling(int(q - p), reserved ? ReservedStyle : DefaultStyle);
                p = q;
                continue;
            }
            setStyling(1, DefaultStyle);
            ++p;
        }
        view->SendScintilla(Base::SCI_SETLINESTATE, static_cast<unsigned long>(line), long(state));
    }
}

} // namespace quillon
