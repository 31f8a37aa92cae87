// Lexers coloured from the parser files, the user-language lexer and the whitespace marks, on the
// real control.
#include "editor/editor.h"
#include "editor/lexer_setup.h"
#include "editor/user_language_lexer.h"
#include "editor/whitespace_marks.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using Base = QsciScintillaBase;

// Lets QTest hold ParserKind values in a data column; addColumn<ParserKind> and QFETCH need the
// type registered as a meta-type.
Q_DECLARE_METATYPE(quillon::ParserKind)

namespace {

// Colours the whole document first (SCI_COLOURISE from 0 to -1, the end) and only then reads the
// style byte, so the answer does not depend on how far the view has coloured on its own.
int styleAt(Editor &editor, qsizetype position)
{
    editor.view()->SendScintilla(Base::SCI_COLOURISE, 0UL, -1L);
    return int(editor.view()->SendScintilla(Base::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

// Foreground the installed lexer gives a style; the lexer pointer is used unchecked, so a lexer
// must be installed first.
QColor foreOf(Editor &editor, int style)
{
    return editor.view()->lexer()->color(style);
}

} // namespace

class TestColouring : public QObject {
    Q_OBJECT
private slots:
    // Each row marks one token class of the kind's default settings, and only the first occurrence
    // of the probe is checked: "p " in the first row lands on byte 1, the p of the start tag, and
    // never on the "p>" of the end tag.
    void parserColours_data()
    {
        QTest::addColumn<ParserKind>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("probe"); // the first occurrence is looked at
        QTest::addColumn<QString>("tokenClass");
        QTest::newRow("HTML element") << ParserKind::Html << QByteArray("<p class=\"x\">t</p>") << QByteArray("p ")
                                      << "Element";
        QTest::newRow("HTML attribute") << ParserKind::Html << QByteArray("<p class=\"x\">") << QByteArray("class")
                                        << "Attribute";
        QTest::newRow("HTML value") << ParserKind::Html << QByteArray("<p class=\"x\">") << QByteArray("\"x")
                                    << "AttributeValue";
        // The only row for which parserColours accepts a failed find(); HTML comments are then
        // coloured through the first bracket range of the settings.
        QTest::newRow("HTML comment range") << ParserKind::Html << QByteArray("<!-- c -->") << QByteArray("c")
                                            << "Comment";
        QTest::newRow("HTML reference") << ParserKind::Html << QByteArray("a &amp; b") << QByteArray("amp")
                                        << "Ampersand";
        QTest::newRow("PHP string") << ParserKind::Php << QByteArray("<?php echo \"s\"; ?>") << QByteArray("\"s")
                                    << "DoubleQuotation";
        QTest::newRow("PHP variable") << ParserKind::Php << QByteArray("<?php $v = 1; ?>") << QByteArray("$v")
                                      << "Var";
        // In a PHP document the HTML part is checked against PHP's own TagAttribute class.
        QTest::newRow("HTML in a PHP document") << ParserKind::Php << QByteArray("<p id=1>") << QByteArray("id")
                                                << "TagAttribute";
        QTest::newRow("Perl comment") << ParserKind::Perl << QByteArray("my $a; # c\r\n") << QByteArray("# c")
                                      << "Comment";
        QTest::newRow("Perl scalar") << ParserKind::Perl << QByteArray("my $a;") << QByteArray("$a") << "Var";
        QTest::newRow("Perl qq") << ParserKind::Perl << QByteArray("qq{x};") << QByteArray("qq") << "LiteralQuotation";
        QTest::newRow("CSS property") << ParserKind::Css << QByteArray("p { color: red; }") << QByteArray("color")
                                      << "Property";
        QTest::newRow("CSS comment") << ParserKind::Css << QByteArray("/* c */ p {}") << QByteArray("c ")
                                     << "Comment";
        QTest::newRow("XML element") << ParserKind::Xml << QByteArray("<root a=\"1\"/>") << QByteArray("root")
                                     << "Element";
        QTest::newRow("XML CDATA") << ParserKind::Xml << QByteArray("<r><![CDATA[x]]></r>") << QByteArray("x]")
                                   << "CData";
    }
    // Marks one class bold in an unused colour, installs the lexer, loads the text and expects the
    // probe's style to show both the marker colour and a bold font.
    void parserColours()
    {
        QFETCH(ParserKind, kind);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, probe);
        QFETCH(QString, tokenClass);
        ParserSettings parser = defaultParser(kind);
        // A colour no default uses, so the check cannot pass by chance.
        const Color marker = Color::fromRgb(0x12, 0x34, 0x56);
        // find() hands back a pointer into the local copy, so these writes change what
        // applyParserColouring receives; null means the kind has no class of that name.
        if (TokenClass *c = parser.find(tokenClass)) {
            c->colors.color = marker;
            c->colors.style = StyleBold;
        } else {
            QVERIFY(kind == ParserKind::Html && tokenClass == "Comment");
            // Relies on the HTML defaults holding at least one bracket range.
            parser.brackets[0].colors.color = marker;
            parser.brackets[0].colors.style = StyleBold;
        }
        Editor editor;
        applyParserColouring(editor, kind, parser, EditorProps{});
        editor.setText(text);
        const int style = styleAt(editor, text.indexOf(probe));
        QCOMPARE(foreOf(editor, style), QColor(0x12, 0x34, 0x56));
        QVERIFY(editor.view()->lexer()->font(style).bold());
    }

    // A class coloured Color::none() must leave the built-in colour: style 6 is read through
    // color() and compared with defaultColor() of the same lexer.
    void noneLeavesTheColour()
    {
        ParserSettings parser = defaultParser(ParserKind::Css);
        parser.find(QStringLiteral("Property"))->colors.color = Color::none();
        Editor editor;
        QsciLexer *lexer = applyParserColouring(editor, ParserKind::Css, parser, EditorProps{});
        const QColor builtIn = lexer->defaultColor(6);
        QCOMPARE(lexer->color(6), builtIn);
    }

    // QPointer turns null once its QObject is deleted, so the first check proves that installing
    // the CSS lexer destroyed the HTML one; clearColouring then leaves no lexer at all.
    void replacingTheLexerFreesTheOld()
    {
        Editor editor;
        QPointer<QsciLexer> first = applyParserColouring(editor, ParserKind::Html, defaultParser(ParserKind::Html), {});
        applyParserColouring(editor, ParserKind::Css, defaultParser(ParserKind::Css), {});
        QVERIFY(first.isNull());
        clearColouring(editor, {});
        QVERIFY(editor.view()->lexer() == nullptr);
    }

    // Trace: "if" at 0 is reserved, "x" at 3 default, "note" after "--" comment; the "if" at "[[
    // if" + 3 takes the bracket style, so a range outranks reserved words, and "<x" opens the
    // second range although it was given as "<X", hence FirstBracketStyle + 1.
    void userLanguage()
    {
        EditorProps props;
        props.reserveWordList = {QStringLiteral("if"), QStringLiteral("then")};
        props.commentPrefix = QStringLiteral("--");
        props.brackets = {{QStringLiteral("[["), QStringLiteral("]]"), {Color{0xFF}, Color::none(), 0}},
                          {QStringLiteral("<X"), QStringLiteral(">"), {Color{0xFF00}, Color::none(), 0}}};
        Editor editor;
        applyUserLanguage(editor, props);
        const QByteArray text("if x then -- note if\r\n[[ if\r\nstill ]] iffy <x a> IF\r\n");
        editor.setText(text);
        using L = UserLanguageLexer;
        QCOMPARE(styleAt(editor, 0), int(L::ReservedStyle));
        QCOMPARE(styleAt(editor, 3), int(L::DefaultStyle));
        QCOMPARE(styleAt(editor, text.indexOf("note")), int(L::CommentStyle));
        QCOMPARE(styleAt(editor, text.indexOf("[[ if") + 3), int(L::FirstBracketStyle)); // over the line end
        QCOMPARE(styleAt(editor, text.indexOf("still")), int(L::FirstBracketStyle));
        QCOMPARE(styleAt(editor, text.indexOf("iffy")), int(L::DefaultStyle)); // whole words only
        QCOMPARE(styleAt(editor, text.indexOf("<x") + 2), int(L::FirstBracketStyle + 1)); // any case
        QCOMPARE(styleAt(editor, text.indexOf("IF")), int(L::DefaultStyle)); // words compare exactly
        // Closing the range earlier restyles the lines after it.
        editor.replaceRange(text.indexOf("[[ if") + 2, 0, "]]");
        // The inserted "]]" sits right after "[[", so positions taken from the old text past it
        // move by two: indexOf("still") + 2 now lands on the s of "still", which must fall back to
        // the default style.
        QCOMPARE(styleAt(editor, text.indexOf("still") + 2), int(L::DefaultStyle));
    }

    void fullWidthSpaceMarks()
    {
        Editor editor;
        WhitespaceMarks marks(editor);
        const QByteArray text("a　b\r\n\tc");
        editor.setText(text);
        marks.setFullWidthSpaceMarks(true, Qt::gray);
        // Non-zero when the byte at pos carries the WhitespaceMarks indicator.
        auto marked = [&](qsizetype pos) {
            return editor.view()->SendScintilla(Base::SCI_INDICATORVALUEAT, static_cast<unsigned long>(WhitespaceMarks::Indicator),
                                                long(pos)) != 0;
        };
        QVERIFY(!marked(0));
        QVERIFY(marked(1));
        QVERIFY(marked(3));
        QVERIFY(!marked(4));
        // New spaces are marked as they are typed; other text is not.
        editor.replaceRange(text.size(), 0, "　x");
        // The old size is 9: the new space covers bytes 9 to 11 and x is at 12.
        QVERIFY(marked(text.size()));
        QVERIFY(!marked(text.size() + 3));
        // Two bytes in front shift the space to 3 to 5, so byte 1 is now a z.
        editor.replaceRange(0, 0, "zz");
        QVERIFY(!marked(1));
        QVERIFY(marked(3));
        // A whole new text is marked too, although its load sends no change notices.
        editor.setText("x　");
        QVERIFY(marked(1));
        marks.setFullWidthSpaceMarks(false, Qt::gray);
        QVERIFY(!marked(1));

        // Tab marks turn the whitespace display on with a dot size of 0, so ordinary spaces get no
        // visible dot.
        marks.setTabMarks(true, Qt::red);
        QCOMPARE(editor.view()->whitespaceVisibility(), QsciScintilla::WsVisible);
        QCOMPARE(editor.view()->whitespaceSize(), 0);
    }
};

// Adds a factory for this class to the registry that the shared test main runs.
QUILLON_TEST(TestColouring)
#include "tst_colouring.moc"
