/*
 * Builds and installs a QScintilla lexer for a document, then colours it from the settings.
 * applyParserColouring picks a lexer and a StyleMap table for the parser kind. installLexer then
 * gives the lexer its default font and paper and swaps it into the view. Finally applyMap resolves
 * each table entry's token class through colorsOf and applies those colours and font flags to
 * every style in the entry's range. Colouring follows installation. applyUserLanguage does the
 * same with fixed styles, and clearColouring removes the lexer and styles the view directly.
 */
#include "editor/lexer_setup.h"

#include "editor/editor.h"
#include "editor/user_language_lexer.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerxml.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>

#include <QColor>
#include <QFont>

#include <optional>
#include <span>

namespace quillon {

namespace {

// A range of lexer styles and the token class that colours them.
struct StyleMap {
    // first and last are inclusive, so an entry {5, 7} covers three lexer styles.
    int first;
    int last;
    const char *tokenClass;
};

// Entries are applied in order, so a style listed in two entries would end with the later entry's
// colours.
constexpr StyleMap HtmlStyles[] = {
    {0, 0, "Text"},          {1, 2, "Element"},     {3, 4, "Attribute"},  {5, 7, "AttributeValue"},
    {19, 19, "AttributeValue"}, {8, 8, "Tag"},      {11, 11, "Tag"},      {9, 9, "Comment"},
    {17, 17, "Comment"},     {20, 20, "Comment"},   {10, 10, "Ampersand"}, {12, 13, "XmlDecl"},
    {18, 18, "XmlDecl"},     {118, 127, "XmlDecl"}, {14, 14, "Script"},   {40, 52, "Script"},
    {70, 77, "Script"},      {90, 99, "Script"},    {15, 16, "Asp"},      {55, 67, "Asp"},
    {80, 87, "Asp"},         {104, 111, "Asp"},     {21, 31, "Doctype"},
};

// PHP documents: the HTML around the blocks in the PHP parser's tag classes, the blocks in its
// script classes.
constexpr StyleMap PhpStyles[] = {
    {0, 0, "Ank"},         {1, 2, "TagElement"},  {3, 4, "TagAttribute"},    {5, 7, "TagAttributeValue"},
    {19, 19, "TagAttributeValue"}, {8, 8, "TagColor"}, {11, 11, "TagColor"}, {9, 9, "Comment"},
    {10, 10, "Ampersand"}, {18, 18, "PHPColor"},  {118, 118, "Ank"},         {119, 119, "DoubleQuotation"},
    {120, 120, "SingleQuotation"}, {121, 121, "Reserve"}, {122, 122, "Int"}, {123, 123, "Var"},
    {124, 125, "Comment"}, {126, 126, "Var"},     {127, 127, "Symbol"},
};

constexpr StyleMap PerlStyles[] = {
    {0, 0, "Ank"},       {11, 11, "Ank"},     {1, 1, "Symbol"},   {2, 3, "Comment"},   {31, 31, "Comment"},
    {4, 4, "Int"},       {5, 5, "Reserve"},   {6, 6, "DoubleQuotation"}, {43, 43, "DoubleQuotation"},
    {7, 7, "SingleQuotation"}, {10, 10, "Symbol"}, {12, 15, "Var"}, {17, 18, "Pattern"},
    {44, 44, "Pattern"}, {54, 55, "Pattern"}, {29, 29, "Pattern"}, {66, 66, "Pattern"},
    {20, 20, "BackQuotation"}, {57, 57, "BackQuotation"}, {21, 21, "Comment"}, {22, 25, "Here"},
    {61, 62, "Here"},    {26, 28, "LiteralQuotation"}, {30, 30, "LiteralQuotation"}, {64, 65, "LiteralQuotation"},
};

constexpr StyleMap CssStyles[] = {
    {0, 1, "Selector"},    {2, 2, "Class"},      {3, 4, "PseudoSelector"}, {18, 18, "PseudoSelector"},
    {20, 21, "PseudoSelector"}, {5, 5, "Brace"}, {6, 7, "Property"},       {15, 15, "Property"},
    {17, 17, "Property"},  {19, 19, "Property"}, {8, 8, "Value"},          {13, 14, "Value"},
    {9, 9, "Comment"},     {10, 10, "Id"},       {11, 11, "Important"},    {12, 12, "AtRule"},
    {22, 22, "AtRule"},    {16, 16, "AttributeSelector"},
};

constexpr StyleMap XmlStyles[] = {
    {1, 2, "Element"}, {3, 4, "Attribute"}, {5, 7, "AttributeValue"}, {19, 19, "AttributeValue"},
    {8, 8, "Tag"},     {11, 11, "Tag"},     {9, 9, "Comment"},        {10, 10, "Ampersand"},
    {12, 13, "Declaration"}, {18, 18, "Declaration"}, {17, 17, "CData"}, {21, 31, "Doctype"},
};

// A token class, or for HTML one of the page's ranges, which the lexer colours as states.
TokenColors colorsOf(const ParserSettings &parser, const char *name)
{
    const QString n = QString::fromLatin1(name);
    // A named token class of the parser wins. Only for HTML, a name is then matched by position
    // against RangeNames, so "Script" takes the colours of brackets[2].
    if (const TokenClass *c = parser.find(n))
        return c->colors;
    static const char *const RangeNames[] = {"Comment", "Img", "Script", "Doctype", "XmlDecl", "Asp", "Style"};
    if (parser.kind == ParserKind::Html) {
        // The loop is bounded by both lists, so a parser with fewer bracket ranges than names just
        // leaves the rest unmatched.
        for (qsizetype i = 0; i < parser.brackets.size() && i < qsizetype(std::size(RangeNames)); ++i) {
            if (n == QLatin1String(RangeNames[i]))
                return parser.brackets[i].colors;
        }
    }
    // The fallback's none colours leave the lexer's colours unchanged, and style 0 gives the plain
    // base font.
    return {Color::none(), Color::none(), 0};
}

QFont baseFont(const EditorProps &props)
{
    QFont font(props.font.name, props.font.size);
    // The TypeWriter hint asks Qt for a fixed-pitch substitute when the named family is missing.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void applyStyle(QsciLexer *lexer, int style, const TokenColors &colors, const QFont &base)
{
    if (const auto fore = toQColor(colors.color))
        lexer->setColor(*fore, style);
    if (const auto back = toQColor(colors.bkColor))
        lexer->setPaper(*back, style);
    // The font is set on every call. Each flag overwrites the base's value, so StyleBold alone
    // gives bold, non-italic text even if the base font was italic.
    QFont font = base;
    font.setBold(colors.style & StyleBold);
    font.setItalic(colors.style & StyleItalic);
    font.setUnderline(colors.style & StyleUnderline);
    font.setStrikeOut(colors.style & StyleStrikeOut);
    lexer->setFont(font, style);
}

void applyMap(QsciLexer *lexer, std::span<const StyleMap> map, const ParserSettings &parser, const QFont &base)
{
    for (const StyleMap &m : map) {
        const TokenColors colors = colorsOf(parser, m.tokenClass);
        for (int style = m.first; style <= m.last; ++style)
            applyStyle(lexer, style, colors, base);
    }
}

// The reserved-word lists of the parser files replace the lexers' built-in ones.
template <typename Lexer>
class KeywordLexer : public Lexer {
public:
    KeywordLexer(QObject *parent, int keywordSet, const QStringList &words)
        : Lexer(parent), m_set(keywordSet), m_words(words.join(u' ').toUtf8())
    {
    }
    const char *keywords(int set) const override
    {
        // An empty word list falls back to the lexer's built-in set.
        if (set == m_set && !m_words.isEmpty())
            return m_words.constData();
        return Lexer::keywords(set);
    }

private:
    int m_set;
    QByteArray m_words;
};

void installLexer(Editor &editor, QsciLexer *lexer, const EditorProps &props)
{
    QsciScintilla *view = editor.view();
    // Taken before setLexer, so the old lexer can still be found afterwards.
    QsciLexer *old = view->lexer();
    if (lexer) {
        lexer->setDefaultFont(baseFont(props));
        if (const auto back = toQColor(props.background)) {
            lexer->setDefaultPaper(*back);
            // Style -1 applies the paper to all of the lexer's styles, not just the default one.
            lexer->setPaper(*back, -1);
        }
    }
    view->setLexer(lexer);
    // Only a lexer parented to the view is deleted; the lexers made here all take the view as
    // parent.
    if (old && old->parent() == view)
        delete old;
    // Tab settings are set here as well, so every colouring path leaves them matching the
    // properties.
    view->setTabWidth(std::max(1, props.tabSpaceCount));
    view->setIndentationsUseTabs(!props.softTab);
}

} // namespace

std::optional<QColor> toQColor(Color color)
{
    // None and the other special values give nullopt, which callers read as leave unchanged.
    if (!color.isRgb())
        return std::nullopt;
    return QColor::fromRgb(color.toRgb());
}

QsciLexer *applyParserColouring(Editor &editor, ParserKind kind, const ParserSettings &parser,
                                const EditorProps &props)
{
    QsciScintilla *view = editor.view();
    QsciLexer *lexer = nullptr;
    std::span<const StyleMap> map;
    // For a kind not listed here, the lexer stays null and the map stays empty. installLexer then
    // removes the lexer, and applyMap has nothing to apply.
    switch (kind) {
    case ParserKind::Html:
        lexer = new QsciLexerHTML(view);
        map = HtmlStyles;
        break;
    case ParserKind::Php:
        // Keyword set 5 of the HTML lexer is PHP's.
        lexer = new KeywordLexer<QsciLexerHTML>(view, 5, parser.reserveWords);
        map = PhpStyles;
        break;
    case ParserKind::Perl:
        lexer = new KeywordLexer<QsciLexerPerl>(view, 1, parser.reserveWords);
        map = PerlStyles;
        break;
    case ParserKind::Css:
        lexer = new QsciLexerCSS(view);
        map = CssStyles;
        break;
    case ParserKind::Xml:
        lexer = new QsciLexerXML(view);
        map = XmlStyles;
        break;
    }
    installLexer(editor, lexer, props);
    // Colours after the lexer is installed, so that the view takes them over at once.
    const QFont base = baseFont(props);
    // applyMap runs on the installed lexer, so the view takes its colours over at once.
    applyMap(lexer, map, parser, base);
    return lexer;
}

QsciLexer *applyUserLanguage(Editor &editor, const EditorProps &props)
{
    auto *lexer = new UserLanguageLexer(editor.view());
    lexer->setDefinition(UserLanguageDefinition::fromProps(props));
    installLexer(editor, lexer, props);
    const QFont base = baseFont(props);
    applyStyle(lexer, UserLanguageLexer::DefaultStyle, props.ank, base);
    applyStyle(lexer, UserLanguageLexer::ReservedStyle, props.reserve, base);
    applyStyle(lexer, UserLanguageLexer::CommentStyle, props.comment, base);
    // Bracket ranges beyond MaxBrackets get no style; range i takes style FirstBracketStyle + i.
    for (qsizetype i = 0; i < props.brackets.size() && i < UserLanguageLexer::MaxBrackets; ++i)
        applyStyle(lexer, UserLanguageLexer::FirstBracketStyle + int(i), props.brackets[i].colors, base);
    return lexer;
}

void clearColouring(Editor &editor, const EditorProps &props)
{
    installLexer(editor, nullptr, props);
    // With no lexer holding them, the font, paper and text colour go straight to the view.
    editor.view()->setFont(baseFont(props));
    if (const auto back = toQColor(props.background))
        editor.view()->setPaper(*back);
    if (const auto fore = toQColor(props.ank.color))
        editor.view()->setColor(*fore);
}

} // namespace quillon
