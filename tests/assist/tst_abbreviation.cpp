// The built-in abbreviation expander: the formatted markup it inserts (golden rows), what it
// refuses and where, its limits, and which text around the caret is taken as the abbreviation.
#include "assist/abbreviation_parser.h"
#include "assist/abbreviation_render.h"
#include "assist/abbreviation_take.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;
using namespace quillon::abbreviation;

namespace {

// The view points into the QByteArray's bytes, so it is valid only while that array lives. Each
// test keeps its array alive across the parse call.
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// Comparison ignores case, because the name is lower-cased before lookup, so "BR" counts as empty
// too.
bool emptyInHtml(std::string_view name)
{
    static const QList<QByteArray> names = {"br", "img", "hr", "input", "meta", "link", "col"};
    return names.contains(QByteArray(name.data(), qsizetype(name.size())).toLower());
}

// Formatted HTML 4 style with upper-case element and attribute names and a tab for each nesting
// level.
RenderStyle html4()
{
    RenderStyle s;
    s.format = true;
    s.elementCase = NameCase::Upper;
    s.attributeCase = NameCase::Upper;
    s.indent = "\t";
    s.isEmptyElement = emptyInHtml;
    return s;
}

// Starts from html4(), so formatting and the empty-element test carry over; it then switches to
// lower case, XHTML and a two-blank indent.
RenderStyle xhtml()
{
    RenderStyle s = html4();
    s.elementCase = NameCase::Lower;
    s.attributeCase = NameCase::Lower;
    s.xhtml = true;
    s.indent = "  ";
    return s;
}

// The rendering with "|" where the caret goes.
QByteArray withCaret(const Rendered &r)
{
    // The caret is a byte offset into the rendered text.
    QByteArray text = QByteArray::fromStdString(r.text);
    text.insert(qsizetype(r.caret), '|');
    return text;
}

} // namespace

// Needed so RenderStyle can be used as a QTest data column.
Q_DECLARE_METATYPE(quillon::abbreviation::RenderStyle)

class TestAbbreviation : public QObject {
    Q_OBJECT
private slots:
    void formatted_data()
    {
        QTest::addColumn<QByteArray>("abbreviation");
        QTest::addColumn<RenderStyle>("style");
        QTest::addColumn<QByteArray>("expected");
        // The caret goes into the first empty content, here the first LI.
        QTest::newRow("list, HTML 4 upper case, caret in the first item")
            << QByteArray("ul>li*3") << html4() << QByteArray("<UL>\r\n\t<LI>|</LI>\r\n\t<LI></LI>\r\n\t<LI></LI>\r\n</UL>");
        QTest::newRow("inline children stay on the line")
            << QByteArray("p>em+strong") << html4() << QByteArray("<P><EM>|</EM><STRONG></STRONG></P>");
        QTest::newRow("XHTML: lower case, empty element closed, two-blank step")
            << QByteArray("div>p{a}+br+p.x") << xhtml()
            << QByteArray("<div>\r\n  <p>a</p>\r\n  <br />\r\n  <p class=\"x\">|</p>\r\n</div>");
        // An empty attribute value comes before any empty content, so the caret lands inside SRC's
        // quotes.
        QTest::newRow("empty value first, attribute names cased")
            << QByteArray("img[src alt=x]") << html4() << QByteArray("<IMG SRC=\"|\" ALT=\"x\">");
        // With no empty value and an empty element, there is no content to enter, so the caret
        // goes after the whole output.
        QTest::newRow("boolean attribute, nothing empty: caret at the end")
            << QByteArray("input[type=checkbox checked]") << xhtml()
            << QByteArray("<input type=\"checkbox\" checked=\"checked\" />|");
        // The value is written in double quotes, so its own double quotes become &quot;.
        QTest::newRow("quote inside a value")
            << QByteArray("p[title='say \"hi\"']") << html4() << QByteArray("<P TITLE=\"say &quot;hi&quot;\">|</P>");
        QTest::newRow("nested blocks")
            << QByteArray("table>tr>td*2") << html4()
            << QByteArray("<TABLE>\r\n\t<TR>\r\n\t\t<TD>|</TD>\r\n\t\t<TD></TD>\r\n\t</TR>\r\n</TABLE>");
        QTest::newRow("siblings at the top on lines of their own")
            << QByteArray("h1{Title}+p") << html4() << QByteArray("<H1>Title</H1>\r\n<P>|</P>");
        // "$" becomes the 1-based repeat number in values and text alike. With no empty content
        // left, the caret goes to the end.
        QTest::newRow("numbered texts, values and text keep their case")
            << QByteArray("li.Item$*2>em{No. $}") << html4()
            << QByteArray("<LI CLASS=\"Item1\"><EM>No. 1</EM></LI>\r\n<LI CLASS=\"Item2\"><EM>No. 2</EM></LI>|");
        // The first line is not prefixed, because it continues the line the abbreviation stood on.
        // Every later line, the closing UL included, gets "  " before its own indent.
        RenderStyle indented = html4();
        indented.baseIndent = "  ";
        QTest::newRow("lines after the first keep the line's indent")
            << QByteArray("ul>li*2") << indented << QByteArray("<UL>\r\n  \t<LI>|</LI>\r\n  \t<LI></LI>\r\n  </UL>");
        // A trailing "/" writes the element self-closed even when it is not an empty element.
        QTest::newRow("slash closes any element")
            << QByteArray("div/+span/") << xhtml() << QByteArray("<div />\r\n<span />|");
        QTest::newRow("text of a block parent before its block children")
            << QByteArray("div{x}>p") << html4() << QByteArray("<DIV>x\r\n\t<P>|</P>\r\n</DIV>");
    }
    // A parse error fails the row with the parser's own message; otherwise the tree is rendered
    // and compared with the caret marked.
    void formatted()
    {
        QFETCH(QByteArray, abbreviation);
        QFETCH(RenderStyle, style);
        QFETCH(QByteArray, expected);
        const auto parsed = parse(view(abbreviation));
        if (const auto *error = std::get_if<ParseError>(&parsed))
            QFAIL(qPrintable(error->message));
        QCOMPARE(withCaret(render(std::get<Tree>(parsed), style)), expected);
    }

    // The position is the byte offset where the error is reported. Unclosed constructs point at
    // their opening character: "div[a" gives 3 (the "["), "p{ab" gives 1 and "x+(p>q" gives 2.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("abbreviation");
        QTest::addColumn<int>("position");
        QTest::newRow("stray closing parenthesis") << QByteArray("div)") << 3;
        QTest::newRow("repeat without an element") << QByteArray("*2") << 0;
        // The second "*" is at offset 3, and that is where "p*2*3" is refused.
        QTest::newRow("two repeats") << QByteArray("p*2*3") << 3;
        QTest::newRow("leading operator") << QByteArray("+p") << 0;
        QTest::newRow("two child operators") << QByteArray("p>>q") << 2;
        QTest::newRow("operator after operator") << QByteArray("p>^q") << 2;
        QTest::newRow("@ outside a number") << QByteArray("p@2") << 1;
        QTest::newRow("attribute without a name") << QByteArray("p[=a]") << 2;
        QTest::newRow("quote inside an unquoted value") << QByteArray("p[a=x\"y]") << 5;
        QTest::newRow("unclosed attribute list") << QByteArray("div[a") << 3;
        QTest::newRow("unclosed quote") << QByteArray("p[a=\"x]") << 4;
        QTest::newRow("unclosed text") << QByteArray("p{ab") << 1;
        QTest::newRow("unclosed group") << QByteArray("x+(p>q") << 2;
        QTest::newRow("blank outside brackets") << QByteArray("p q") << 1;
        QTest::newRow("second text") << QByteArray("p{a}{b}") << 4;
    }
    // Each refusal must carry a non-empty message as well as the expected position.
    void refused()
    {
        QFETCH(QByteArray, abbreviation);
        QFETCH(int, position);
        const auto parsed = parse(view(abbreviation));
        QVERIFY(std::holds_alternative<ParseError>(parsed));
        QVERIFY(!std::get<ParseError>(parsed).message.isEmpty());
        QCOMPARE(std::get<ParseError>(parsed).position, position);
    }

    // At most 10 000 elements, refused before they are made; deep nesting is refused too.
    void limits_data()
    {
        QTest::addColumn<QByteArray>("abbreviation");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("10000 elements") << QByteArray("p*10000") << true;
        QTest::newRow("10001 elements") << QByteArray("p*10001") << false;
        // Repeats multiply: 1 ul + 100 li + 100×100 span = 10 101 elements, past the 10 000 limit.
        QTest::newRow("nested repeats multiply") << QByteArray("ul>li*100>span*100") << false;
        // 1000 × 999999999 goes far beyond int; it must be refused, not wrapped around.
        QTest::newRow("huge repeat of a large group") << QByteArray("(p*1000)*999999999") << false;
        // The group is empty, yet the huge repeat is still refused.
        QTest::newRow("huge repeat of an empty group") << QByteArray("()*999999999") << false;
        QTest::newRow("repeat count beyond int") << QByteArray("p*99999999999999999999") << false;
        // "p" plus 499 ">p" is 500 nested elements and is accepted.
        QTest::newRow("500 levels") << QByteArray("p").append(QByteArray(">p").repeated(499)) << true;
        // "p" plus 501 ">p" is 502 nested elements, past the 500 accepted above.
        QTest::newRow("501 levels") << QByteArray("p").append(QByteArray(">p").repeated(501)) << false;
        // 100 000 unclosed "(" must be refused; the test checks only that the parse does not
        // return a tree.
        QTest::newRow("groups nested 100000 deep") << QByteArray(100000, '(') << false;
    }
    void limits()
    {
        QFETCH(QByteArray, abbreviation);
        QFETCH(bool, accepted);
        QCOMPARE(std::holds_alternative<Tree>(parse(view(abbreviation))), accepted);
    }

    // "|" marks the caret; the expected text is what is taken around it.
    void take_data()
    {
        // Each shared row is added twice: once for the module's taker and once for the built-in
        // bracket-aware taker, with the kind prefixed to the row name.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("bracketed");
        QTest::addColumn<QByteArray>("expected");
        for (bool bracketed : {false, true}) {
            const char *kind = bracketed ? "built-in: " : "module: ";
            QTest::addRow("%sat the end of an indented line", kind) << QByteArray("  ul>li*3|\r\nx") << bracketed
                                                                    << QByteArray("ul>li*3");
            QTest::addRow("%scaret inside the run", kind) << QByteArray("a ul>l|i b") << bracketed << QByteArray("ul>li");
            QTest::addRow("%s\"<\" ends the run", kind) << QByteArray("p.a|<b>") << bracketed << QByteArray("p.a");
            QTest::addRow("%sa tag before the caret ends it", kind) << QByteArray("<b>p>a|") << bracketed << QByteArray("p>a");
            QTest::addRow("%sa tag with attributes", kind) << QByteArray("<p class=\"x\">em|") << bracketed << QByteArray("em");
            QTest::addRow("%san end tag", kind) << QByteArray("</p>ul>li|") << bracketed << QByteArray("ul>li");
            QTest::addRow("%s\">\" in a quoted value of the tag", kind) << QByteArray("<p title=\"a>b\">em|") << bracketed
                                                                        << QByteArray("em");
            QTest::addRow("%s\">\" of a tag on an earlier line", kind) << QByteArray("<p\r\nx>a|") << bracketed << QByteArray("x>a");
            QTest::addRow("%scaret at a run's start", kind) << QByteArray("ab |cd") << bracketed << QByteArray("cd");
            // A caret with blanks on both sides takes an empty range.
            QTest::addRow("%scaret between blanks", kind) << QByteArray("ab | cd") << bracketed << QByteArray();
            QTest::addRow("%sempty text", kind) << QByteArray("|") << bracketed << QByteArray();
            QTest::addRow("%sstops at the line break", kind) << QByteArray("p\r\nem|\r\nq") << bracketed << QByteArray("em");
        }
        // The module's taker ends at any blank, even inside brackets, so only the text after the
        // last blank is taken.
        QTest::newRow("module: a blank in brackets ends the run")
            << QByteArray("p[title=\"a b\"]|") << false << QByteArray("b\"]");
        // The built-in taker does not end at a blank inside quotes, brackets or braces, and a "]"
        // inside quotes does not close the bracket.
        QTest::newRow("built-in: blanks in quotes and braces do not")
            << QByteArray("x  p[title=\"a ] b\"]>{x y}|") << true << QByteArray("p[title=\"a ] b\"]>{x y}");
        QTest::newRow("built-in: \"<\" inside braces")
            << QByteArray("x p{<i> y}|") << true << QByteArray("p{<i> y}");
        QTest::newRow("built-in: an escaped brace")
            << QByteArray("p{a\\} b}|") << true << QByteArray("p{a\\} b}");
        QTest::newRow("built-in: \"[\" in a tag's value before the abbreviation")
            << QByteArray("<p title=\"[x\">p[a b]|") << true << QByteArray("p[a b]");
        // An unclosed "[" keeps the blank inside the run until the line break ends it.
        QTest::newRow("built-in: an unclosed bracket runs to the line end")
            << QByteArray("p[a b|\r\nc") << true << QByteArray("p[a b");
    }
    void take()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, bracketed);
        QFETCH(QByteArray, expected);
        // The "|" is removed before taking, so the caret is a byte offset into the text without
        // the mark.
        const qsizetype caret = text.indexOf('|');
        text.remove(caret, 1);
        const TextRange range = bracketed ? takeBracketedAbbreviation(text, caret) : takeAbbreviation(text, caret);
        // The taken range must contain the caret, ends included; for example "ab |cd" gives a
        // range that starts exactly at the caret.
        QVERIFY(range.start <= caret && caret <= range.start + range.length);
        QCOMPARE(text.mid(range.start, range.length), expected);
    }
};

QUILLON_TEST(TestAbbreviation)
#include "tst_abbreviation.moc"
