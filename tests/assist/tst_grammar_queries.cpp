// The text operations of the compiled DTDs and the queries on real types.
#include "assist/attribute_triples.h"
#include "assist/document_types.h"
#include "assist/dtd_queries.h"
#include "assist/dtd_settings.h"
#include "assist/type_selection.h"

#include <QTemporaryDir>
#include <QtTest>

#include "grammar_fixture.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::grammarOf;
using quillon::testing::bytes;


class TestGrammarQueries : public QObject {
    Q_OBJECT
private slots:
    // A reference name ends at ';', which is consumed, or at '|' or a blank, which stays in the
    // output.
    void repEntity_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("closing semicolon consumed") << QByteArray("(%a;)*") << QByteArray("(x|y)*");
        QTest::newRow("bar ends the name and is kept") << QByteArray("%b|%a;") << QByteArray("B|x|y");
        QTest::newRow("blank ends the name and is kept") << QByteArray("%b x") << QByteArray("B x");
        QTest::newRow("unknown name expands to nothing") << QByteArray("[%none;]") << QByteArray("[]");
        // '%nested;' expands to '<%a;>', which expands again to '<x|y>'.
        QTest::newRow("nested references") << QByteArray("%nested;") << QByteArray("<x|y>");
        QTest::newRow("first of two declarations wins") << QByteArray("%twice;") << QByteArray("first");
        // '%loop;' expands to itself until the depth limit is reached, and then yields nothing, so
        // the result is empty.
        QTest::newRow("a cycle stops at the depth limit") << QByteArray("%loop;") << QByteArray("");
    }
    void repEntity()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        // Each table line is a reference, a tab, then its value. '%twice;' is given twice so that
        // the first-declaration rule can be checked.
        EntityTable table({"%a;\tx|y", "%b;\tB", "%nested;\t<%a;>", "%twice;\tfirst", "%twice;\tsecond",
                           "%loop;\t%loop;"});
        QCOMPARE(bytes(RepEntity(text.toStdString(), table)), expected);
    }

    void convertRex_data()
    {
        // The model is reduced to a bar-separated list of names: ',' and '&' become '|', while
        // blanks, brackets and the marks '?', '+' and '*' are dropped. Entity references stay
        // unexpanded.
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("sequence and occurrences") << QByteArray("(caption?,tr+)") << QByteArray("caption|tr");
        QTest::newRow("and-connector") << QByteArray("(TITLE & BASE?)") << QByteArray("TITLE|BASE");
        // Whatever follows the model's closing group, such as an exclusion '-(A)' or an inclusion
        // '+(INS|DEL)', is cut off.
        QTest::newRow("exclusion ends the list") << QByteArray("(#PCDATA|A)*-(A)") << QByteArray("#PCDATA|A");
        QTest::newRow("inclusion ends the list") << QByteArray("(%flow;)*+(INS|DEL)") << QByteArray("%flow;");
        QTest::newRow("blanks and line breaks dropped") << QByteArray("( a |\r\n b )") << QByteArray("a|b");
    }
    void convertRex()
    {
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(ConvertREX(model.toStdString())), expected);
    }

    void trimAttlist_data()
    {
        // Each field comes out after a 0xFF byte. A trailing '-- ... --' comment is dropped, and
        // the blanks inside a group are removed.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("a trailing SGML comment is dropped")
            << QByteArray("lang %LanguageCode; #IMPLIED -- language code --")
            << QByteArray("\xFFlang\xFF%LanguageCode;\xFF#IMPLIED");
        QTest::newRow("group without blanks, literal with its quotes")
            << QByteArray("align ( left | right )\n\"left side\"") << QByteArray("\xFF" "align\xFF(left|right)\xFF\"left side\"");
        QTest::newRow("a single hyphen belongs to the name") << QByteArray("accept-charset CDATA")
                                                              << QByteArray("\xFF" "accept-charset\xFF" "CDATA");
        QTest::newRow("fixed value in single quotes") << QByteArray("version CDATA #FIXED '%v;'")
                                                       << QByteArray("\xFFversion\xFF" "CDATA\xFF#FIXED\xFF'%v;'");
    }
    void trimAttlist()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes(TrimATTLIST(text.toStdString())), expected);
    }

    void emptyTagSubstringRule()
    {
        ActiveGrammar loose = grammarOf("loose");
        // The match ignores case, so both '<br' and '<BR' are empty tags in loose.
        QVERIFY(IsEmptytag(loose, "<br"));
        QVERIFY(IsEmptytag(loose, "<BR"));
        QVERIFY(!IsEmptytag(loose, "<b"));   // "<b>" is not inside "<br>"
        ActiveGrammar wml = grammarOf("wml20");
        QVERIFY(wml.wmlMode && wml.xhtmlSyntax && wml.modularXhtml);
        // In wml20, which has all three flags set, a prefixed name such as '<wml:timer' is also
        // recognised as empty.
        QVERIFY(IsEmptytag(wml, "<wml:timer"));
    }

    void blockInlineAndOmissible()
    {
        ActiveGrammar loose = grammarOf("loose");
        // The block and inline lookups ignore case, because 'P' and 'p' give the same element.
        QVERIFY(IsBlockElement(loose, "P") && !IsInlineElement(loose, "p"));
        QVERIFY(IsInlineElement(loose, "span") && !IsBlockElement(loose, "span"));
        QVERIFY(IsOmissibleEnd(loose, "li") && !IsOmissibleEnd(loose, "ul"));
        ActiveGrammar xhtml11 = grammarOf("xhtml11");
        QVERIFY(IsBlockElement(xhtml11, "div") && IsInlineElement(xhtml11, "em"));
        // XHTML 1.1 declares no omissible end tags at all. An undeclared name has no declaration
        // index and no children.
        QVERIFY(xhtml11.omissibleEnd.empty());
        QVERIFY(!declarationIndex(xhtml11, "blink"));
        QVERIFY(quillon::allowedChildren(xhtml11, "blink", false).empty());
    }

    void xhtml11ResolvesOnlyThroughEntities()
    {
        ActiveGrammar g = grammarOf("xhtml11");
        // The content model is kept as an unexpanded reference, but IsEmptytag still treats br as
        // empty and it has no children.
        QCOMPARE(bytes(contentModel(g, "br")), QByteArray("%br.content;"));
        QVERIFY(IsEmptytag(g, "<br"));
        QVERIFY(quillon::allowedChildren(g, "br", false).empty());
        // The raw attribute fields keep the entity reference, while attributeTriples expands it
        // into real attributes such as class.
        QCOMPARE(attributeFields(g, "br"), std::vector<std::string>{"%Core.attrib;"});
        auto triples = attributeTriples(g, "br");
        QVERIFY(!triples.empty());
        QVERIFY(std::any_of(triples.begin(), triples.end(), [](const AttributeTriple &t) { return t.name == "class"; }));
    }

    void wmlDuplicateEntityResolvesToFirst()
    {
        ActiveGrammar g = grammarOf("wml20");
        int declarations = 0;
        // rfind at position 0 acts as a prefix test, counting the lines that declare
        // XHTML.version.
        for (const auto &line : g.entities.lines())
            if (line.rfind("%XHTML.version;\t", 0) == 0)
                ++declarations;
        QCOMPARE(declarations, 2);
        QCOMPARE(bytes(RepEntity("%XHTML.version;", g.entities)), QByteArray("-//WAPFORUM//DTD WML 2.0//EN"));
    }

    // The excluded and included tag strings are read from the grammar right after each
    // allowedChildren call, so each check belongs to the call just before it. Passing true asks
    // for lower-case names, so 'ins' appears in place of 'INS'.
    void exclusionsAndInclusions()
    {
        ActiveGrammar g = grammarOf("loose");
        auto children = quillon::allowedChildren(g, "a", false);
        QCOMPARE(g.excludedTags, std::string("<a>"));
        QVERIFY(std::find(children.begin(), children.end(), "A") == children.end());
        children = quillon::allowedChildren(g, "body", false);
        QCOMPARE(g.includedTags, std::string("INS|DEL"));
        QVERIFY(std::find(children.begin(), children.end(), "INS") != children.end());
        children = quillon::allowedChildren(g, "body", true);
        QVERIFY(std::find(children.begin(), children.end(), "ins") != children.end());
    }

    void attributeRowsMarkTheDefaults()
    {
        // The four defaults here are a plain value, #REQUIRED, a #FIXED value and a quoted value.
        std::vector<AttributeTriple> triples{{"clear", "(left|all|right|none)", "none"},
                                             {"src", "CDATA", "#REQUIRED"},
                                             {"version", "CDATA", "#FIXED-'x'"},
                                             {"shape", "CDATA", "'rect'"}};
        // With false, names come out in upper case. A group becomes a ' / ' list, and a quoted
        // default loses its quotes, so "'rect'" becomes 'rect'.
        auto rows = attributeRows(triples, false);
        QCOMPARE(rows[0].name, std::string("CLEAR"));
        QCOMPARE(rows[0].values, std::string("left / all / right / none"));
        QCOMPARE(rows[0].mark, std::string("○"));
        QCOMPARE(rows[1].mark, std::string("★"));
        QCOMPARE(rows[2].mark, std::string("☆"));
        QCOMPARE(rows[3].mark, std::string("☆"));
        QCOMPARE(rows[3].values, std::string("rect"));
        QCOMPARE(attributeRows(triples, true)[0].name, std::string("clear"));
    }

    void truncatedBlobIsRejected()
    {
        // The first two blobs must be rejected with a ParseError. The third, which has extra bytes
        // after its last record, must still parse.
        QVERIFY(std::holds_alternative<ParseError>(parseCompiledDtd("<br>\x01\x01" "A\r\n\x01")));
        QVERIFY(std::holds_alternative<ParseError>(parseCompiledDtd("\x01\x01" "A\r\nB\r\n\x01-\xFF-\xFF" "EMPTY\r\n\x01\x01")));
        auto ok = parseCompiledDtd("\x01\x01" "A\r\n\x01-\xFF-\xFF" "EMPTY\r\n\x01\x01trailing");
        QVERIFY(std::holds_alternative<CompiledDtd>(ok));
    }

    void modes()
    {
        QVERIFY(IsHTMLMode("html") && !IsHTMLMode("xml"));
        QVERIFY(IsXMLMode("xml") && !IsXMLMode("css"));
        // The frame check ignores the case of 'Frameset'.
        QVERIFY(IsFrameMode(QStringLiteral("HTML 4.01 Frameset")) && IsFrameMode(QStringLiteral("XHTML 1.0 FrameSet")));
        QVERIFY(!IsFrameMode(QStringLiteral("HTML 4.01 Transitional")));
    }

    void indentNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::newRow("upper case is lowered and accepted") << QStringLiteral("TABLE") << int(IndentNameCheck::Accepted);
        QTest::newRow("a digit is refused, so h1 only comes through the arrow button")
            << QStringLiteral("h1") << int(IndentNameCheck::InvalidCharacters);
        QTest::newRow("full-width letters are refused") << QStringLiteral("ｄｉｖ") << int(IndentNameCheck::InvalidCharacters);
        QTest::newRow("already listed") << QStringLiteral("Div") << int(IndentNameCheck::AlreadyListed);
    }
    void indentNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, expected);
        // Typed names are lowered before checking, so 'TABLE' is accepted and 'Div' clashes with
        // the listed 'div'. Digits and full-width letters are refused.
        QCOMPARE(int(checkIndentName(typed, {"div", "ul"}, nullptr)), expected);
    }

    void dtdIniDefaultsAndConversions()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + QLatin1Char('/');
        // Loading from an empty folder creates an empty dtd.ini and fills every value with its
        // default.
        auto loaded = LoadDTDData(data);
        QVERIFY(loaded);
        QVERIFY(QFile::exists(data + QStringLiteral("dtd.ini")));   // created empty
        const DtdSettings &s = loaded->settings;
        QVERIFY(s.checked("chkAutoELM") && !s.checked("chkDoctypeJudge") && s.checked("chkNotViewSound"));
        QCOMPARE(s.position("updListCount"), 8);
        QCOMPARE(s.position("trbCSSDelay"), 1000);
        QCOMPARE(s.text("txtFontName"), QStringLiteral("MS UI ゴシック"));
        // -1 is the indent width when none is set, and also after the invalid 'abc' below.
        QCOMPARE(s.indentWidth(), -1);
        QCOMPARE(s.replacementTemplate(QStringLiteral("big")), QStringLiteral("<span style=\"font-size: 120%;\">|</span>"));
        QCOMPARE(s.insertionCssFormat(), QStringLiteral("%p: |;"));
        QCOMPARE(loaded->indentElements, QByteArray("||"));

        DtdSettings changed = s;
        // Each of these set calls is accepted even when its value is not used as given, as the
        // reloaded values below show.
        QVERIFY(changed.set("txtIndent", QStringLiteral("abc")));
        QVERIFY(changed.set("txtCSSFormat", QStringLiteral("%v only")));
        QVERIFY(changed.set("updFontSize", QStringLiteral("40")));
        QVERIFY(changed.set("chkbig", QStringLiteral("1")));
        QVERIFY(SaveDTDData(data, changed, {"table", "ul"}));
        auto again = LoadDTDData(data);
        QVERIFY(again);
        QCOMPARE(again->settings.indentWidth(), -1);
        // After the save and reload, the format set as '%v only' reads back as '%p: %v;', and the
        // font size set to 40 reads back as 12.
        QCOMPARE(again->settings.insertionCssFormat(), QStringLiteral("%p: %v;"));
        QCOMPARE(again->settings.position("updFontSize"), 12);
        QVERIFY(again->settings.checked("chkbig") && !again->settings.checked("chksmall"));
        // Indent elements are stored as a bar-enclosed list: '|table|ul|', or '||' when the list
        // is empty.
        QCOMPARE(again->indentElements, QByteArray("|table|ul|"));
        // For 12 and 8, the height is 12 * 7 + 27 = 111.
        QCOMPARE(candidateListHeight(12, 8), 12 * 7 + 27);
    }
};

QUILLON_TEST(TestGrammarQueries)
#include "tst_grammar_queries.moc"
