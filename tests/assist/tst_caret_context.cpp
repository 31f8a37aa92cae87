// The caret scans on marked texts ("‸" is the caret).
#include "assist/caret_context.h"
#include "assist/document_types.h"
#include "assist/type_selection.h"

#include <QtTest>

#include "caret_text.h"
#include "grammar_fixture.h"
#include "test_registry.h"

using namespace quillon;
using quillon::testing::grammarOf;
using quillon::testing::bytes;
using quillon::testing::caretText;

Q_DECLARE_METATYPE(quillon::DocumentMode)

class TestCaretContext : public QObject {
    Q_OBJECT
    ActiveGrammar m_loose = grammarOf("loose");

private slots:
    void elementAtCaret_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("stripSlash");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("attribute being typed") << QByteArray("x\r\n<a href=‸") << false << QByteArray("a");
        QTest::newRow("end tag") << QByteArray("<p>x</p‸\r\n") << false << QByteArray("/p");
        QTest::newRow("end tag, slash stripped") << QByteArray("<p>x</p‸\r\n") << true << QByteArray("p");
        QTest::newRow("between tags") << QByteArray("<p>text‸") << false << QByteArray();
        QTest::newRow("Japanese before the caret") << QByteArray("<p>日本語<img alt=\"画像‸") << false << QByteArray("img");
        QTest::newRow("comment") << QByteArray("<!--note ‸") << false << QByteArray("!--");
        QTest::newRow("CDATA") << QByteArray("<![CDATA[ x ‸") << false << QByteArray("![CDATA[");
        QTest::newRow("server block") << QByteArray("<% code ‸") << false << QByteArray("%");
        QTest::newRow("name read on over a line feed") << QByteArray("<td\nclass=a ‸") << false << QByteArray("td\nclass=a");
        QTest::newRow("name cut at CR") << QByteArray("<td\r\nclass=a ‸") << false << QByteArray("td");
        QTest::newRow("no terminator yet") << QByteArray("<table‸") << false << QByteArray();
        QTest::newRow("no tag at all") << QByteArray("plain ‸text") << false << QByteArray();
        QTest::newRow("< in a quoted value") << QByteArray("<p><a title=\"a<b\" ‸") << false << QByteArray("a");
        QTest::newRow("tag in a quoted value") << QByteArray("<a title=\"x<b>y\" ‸") << false << QByteArray("a");
        QTest::newRow("caret after a quoted >") << QByteArray("<img alt=\"a>b\" ‸") << false << QByteArray("img");
        QTest::newRow("caret after a single-quoted >") << QByteArray("<img alt='a>b' ‸") << false << QByteArray("img");
        QTest::newRow("caret in a value after >") << QByteArray("<img alt=\"a>‸") << false << QByteArray("img");
        QTest::newRow("script string, escaped quotes") << QByteArray("print \"<a title=\\\"x>y\\\" ‸") << false
                                                       << QByteArray("a");
        QTest::newRow("> in text ends the tag") << QByteArray("<p>a > b ‸") << false << QByteArray();
        QTest::newRow("comment holding >") << QByteArray("<!-- a > b ‸") << false << QByteArray("!--");
        QTest::newRow("stray --> after a comment") << QByteArray("<!-- a --> b --> ‸") << false << QByteArray();
    }
    void elementAtCaret()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, stripSlash);
        QFETCH(QByteArray, expected);
        auto t = caretText(text);
        QCOMPARE(bytes(GetELM2(t.text, t.caret, stripSlash)), expected);
    }

    void nearestOpening()
    {
        auto t = caretText("<div class=x>text <b‸>");
        auto found = GetELM(t.text, t.caret);
        QVERIFY(found);
        QCOMPARE(found->position, std::size_t(18));
        QCOMPARE(bytes(found->name), QByteArray("b"));
        // A ">" on the way does not stop it, unlike the tag-around-caret scan.
        t = caretText("<em>日本‸");
        QCOMPARE(bytes(GetELM(t.text, t.caret)->name), QByteArray("em"));
        QVERIFY(!GetELM("no tags", 3));
    }

    void previousElement_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("after a start tag") << QByteArray("<ul>\r\n<li>a‸") << QByteArray("li");
        QTest::newRow("comment skipped") << QByteArray("<ul><!-- <p> -->‸") << QByteArray("ul");
        QTest::newRow("caret on a <") << QByteArray("<b>x‸<i>") << QByteArray("b");
        QTest::newRow("tab ends the name") << QByteArray("<td\tclass=a>‸") << QByteArray("td");
        QTest::newRow("nothing") << QByteArray("text‸") << QByteArray();
        QTest::newRow("stray --> in text") << QByteArray("<ul>a --> ‸") << QByteArray("ul");
        QTest::newRow("< in a quoted value") << QByteArray("<a title=\"a<b\">x‸") << QByteArray("a");
    }
    void previousElement()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        auto t = caretText(text);
        QCOMPARE(bytes(GetPreELM(t.text, t.caret)), expected);
    }

    void tagAroundCaret_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("inside") << QByteArray("<p><a href=\"x\" ‸title=\"t\">") << QByteArray("<a href=\"x\" title=\"t\"");
        QTest::newRow("over lines") << QByteArray("<img\r\n src=a\r\n ‸alt=b>") << QByteArray("<img\r\n src=a\r\n alt=b");
        QTest::newRow("unclosed, next tag first") << QByteArray("<a href=‸ <b>") << QByteArray();
        QTest::newRow("unclosed at the end") << QByteArray("<a href=‸") << QByteArray();
        QTest::newRow("between tags") << QByteArray("<a>‸x</a>") << QByteArray();
        QTest::newRow("caret after a quoted >") << QByteArray("<img alt=\"a>b\" ‸src=\"x\">")
                                                << QByteArray("<img alt=\"a>b\" src=\"x\"");
        QTest::newRow("< in a quoted value") << QByteArray("<a title=\"a<b\" ‸href=x>") << QByteArray("<a title=\"a<b\" href=x");
    }
    void tagAroundCaret()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        auto t = caretText(text);
        QCOMPARE(bytes(GetOnceTag(t.text, t.caret)), expected);
    }

    void parentTag_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<bool>("inString");
        const auto H = DocumentMode::Html;
        QTest::newRow("second list item") << QByteArray("<ul><li>one</li><li>two‸") << H << QByteArray("li") << false;
        QTest::newRow("empty element skipped") << QByteArray("<p><br>‸") << H << QByteArray("p") << false;
        QTest::newRow("comment holding a tag") << QByteArray("<div><!-- <p> -->‸") << H << QByteArray("div") << false;
        QTest::newRow("CDATA holding a tag") << QByteArray("<div><![CDATA[ <p> ]]>‸") << H << QByteArray("div") << false;
        QTest::newRow("closed child skipped") << QByteArray("<div><p>x</p>‸") << H << QByteArray("div") << false;
        QTest::newRow("nested same name") << QByteArray("<div><div><div>a</div></div>‸") << H << QByteArray("div") << false;
        QTest::newRow("end tag in other case") << QByteArray("<td><P>x</p>‸") << H << QByteArray("td") << false;
        QTest::newRow("only an unmatched end tag") << QByteArray("</span>‸") << H << QByteArray() << false;
        QTest::newRow("DOCTYPE is no parent") << QByteArray("<!DOCTYPE html>\r\n‸") << H << QByteArray() << false;
        QTest::newRow("Japanese text before") << QByteArray("<h1>見出し</h1>\r\n<p>本文です。‸") << H << QByteArray("p") << false;
        QTest::newRow("name ends at a line feed") << QByteArray("<table\nborder=1>‸") << H << QByteArray("table") << false;
        QTest::newRow("caret before a >") << QByteArray("<div><em‸>") << H << QByteArray("em") << false;
        QTest::newRow("< in a quoted value") << QByteArray("<p><a title=\"a<b\">text‸") << H << QByteArray("a") << false;
        QTest::newRow("closed element with < in a value")
            << QByteArray("<div><a title=\"a<b\">x</a>‸") << H << QByteArray("div") << false;
        QTest::newRow("closed element with > in a value")
            << QByteArray("<ul><li title=\"a>b\">x</li><li title=\"1>0\">‸") << H << QByteArray("li") << false;
        QTest::newRow("caret in a tag after a quoted >")
            << QByteArray("<div><a title=\"a>b\" ‸") << H << QByteArray("div") << false;
        QTest::newRow("caret in a value holding a tag")
            << QByteArray("<div><a title=\"x<b>y‸") << H << QByteArray("div") << false;
        QTest::newRow("stray --> in text") << QByteArray("<div><p>a --> b</p>‸") << H << QByteArray("div") << false;
        QTest::newRow("stray --> after a closed comment")
            << QByteArray("<div><!-- c --><p>x --> y‸") << H << QByteArray("p") << false;
        QTest::newRow("stray ]]> in text") << QByteArray("<td>a[b[0]]>c‸") << H << QByteArray("td") << false;
        QTest::newRow("unclosed comment holding an end tag")
            << QByteArray("<div><!-- </div> ‸") << H << QByteArray("div") << false;
        QTest::newRow("unclosed comment holding a start tag")
            << QByteArray("<div><!-- <p> ‸") << H << QByteArray("div") << false;
        QTest::newRow("comment closed before the caret")
            << QByteArray("<div><!-- x --><p>‸") << H << QByteArray("p") << false;

        const auto P = DocumentMode::Perl;
        QTest::newRow("perl double quotes") << QByteArray("print \"<table><tr>‸</tr></table>\";") << P << QByteArray("tr") << true;
        QTest::newRow("perl handle and qq braces") << QByteArray("print OUT qq{<ul><li>‸};") << P << QByteArray("li") << true;
        QTest::newRow("perl escaped quote") << QByteArray("print \"<a href=\\\"x\\\"><b>‸\";") << P << QByteArray("b") << true;
        QTest::newRow("perl bar delimiter") << QByteArray("print qq|<em>x‸|;") << P << QByteArray("em") << true;
        QTest::newRow("perl caret before the closing quote") << QByteArray("print \"<b>‸\";") << P << QByteArray("b") << true;
        QTest::newRow("perl here-document") << QByteArray("print <<\"EOF\";\r\n<div>\r\n<p>‸\r\nEOF\r\n<i>") << P << QByteArray("p") << true;
        QTest::newRow("perl here-document ended") << QByteArray("print <<EOF;\r\n<div>\r\nEOF\r\n<i>‸") << P << QByteArray() << false;
        QTest::newRow("perl variable, keyword before it") << QByteArray("print '<p>'; print $x; ‸") << P << QByteArray() << false;
        QTest::newRow("perl not a print") << QByteArray("my $x = \"<p>‸\";") << P << QByteArray() << false;
        QTest::newRow("perl string ahead of an older print") << QByteArray("print \"<p>\"; $x=\"<b>‸\";") << P << QByteArray() << false;
        QTest::newRow("perl < in an escaped-quote value")
            << QByteArray("print \"<div><a title=\\\"a<b\\\">‸\";") << P << QByteArray("a") << true;

        const auto Php = DocumentMode::Php;
        QTest::newRow("php echo") << QByteArray("<div><?php echo '<span>‸'; ?>") << Php << QByteArray("span") << true;
        QTest::newRow("php heredoc") << QByteArray("<?php\r\necho <<<EOT\r\n<ol><li>‸\r\nEOT;\r\n?>") << Php << QByteArray("li") << true;
        QTest::newRow("php outside the block") << QByteArray("<div><?php echo 'x'; ?><p>‸") << Php << QByteArray("p") << false;
    }
    void parentTag()
    {
        QFETCH(QByteArray, text);
        QFETCH(DocumentMode, mode);
        QFETCH(QByteArray, expected);
        QFETCH(bool, inString);
        auto t = caretText(text);
        ParentTag parent = GetParentTag(t.text, t.caret, mode, m_loose);
        QCOMPARE(bytes(parent.name), expected);
        QCOMPARE(parent.inScriptString, inString);
    }

    void inPhp_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("inside") << QByteArray("<p><?php $a = 1; ‸") << true;
        QTest::newRow("upper case opener") << QByteArray("<?PHP\r\n‸") << true;
        QTest::newRow("after the block") << QByteArray("<?php x ?> <p>‸") << false;
        QTest::newRow("short opener") << QByteArray("<?= $x ‸") << false;
        QTest::newRow("opener without blank") << QByteArray("<?phpx ‸") << false;
        QTest::newRow("no block") << QByteArray("<p>‸") << false;
    }
    void inPhp()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, expected);
        auto t = caretText(text);
        QCOMPARE(IsInPHP(t.text, t.caret), expected);
    }

    void attrMode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("expected");
        const auto H = DocumentMode::Html;
        QTest::newRow("blank typed before >") << QByteArray("<img ‸>") << H << true << true;
        QTest::newRow("blank at the line end") << QByteArray("<img src=\"a\" ‸\r\n") << H << true << true;
        QTest::newRow("blank before an attribute") << QByteArray("<img ‸src=\"a\">") << H << true << false;
        QTest::newRow("before the XHTML slash") << QByteArray("<br ‸/>") << H << true << true;
        QTest::newRow("setting off") << QByteArray("<img ‸>") << H << false << false;
        QTest::newRow("no blank before") << QByteArray("<img‸>") << H << true << false;
        QTest::newRow("in a comment") << QByteArray("<!-- a ‸-->") << H << true << false;
        QTest::newRow("between tags") << QByteArray("<p>a ‸b") << H << true << false;
        QTest::newRow("xml document") << QByteArray("<img ‸>") << DocumentMode::Xml << true << false;
        QTest::newRow("perl, in a string") << QByteArray("print \"<img ‸>\";") << DocumentMode::Perl << true << true;
    }
    void attrMode()
    {
        QFETCH(QByteArray, text);
        QFETCH(DocumentMode, mode);
        QFETCH(bool, enabled);
        QFETCH(bool, expected);
        auto t = caretText(text);
        QCOMPARE(IsAttrMode(t.text, t.caret, mode, enabled), expected);
    }

    void attrValueMode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<DocumentMode>("mode");
        QTest::addColumn<bool>("expected");
        const auto H = DocumentMode::Html;
        QTest::newRow("empty pair of quotes") << QByteArray("<a href=\"‸\">") << H << true;
        QTest::newRow("value already typed") << QByteArray("<a href=\"x‸\">") << H << false;
        QTest::newRow("between tags") << QByteArray("<p>\"‸\"") << H << false;
        QTest::newRow("perl escaped quotes") << QByteArray("print \"<a href=\\\"‸\\\">\";") << DocumentMode::Perl << true;
        QTest::newRow("css document") << QByteArray("<a href=\"‸\">") << DocumentMode::Css << false;
    }
    void attrValueMode()
    {
        QFETCH(QByteArray, text);
        QFETCH(DocumentMode, mode);
        QFETCH(bool, expected);
        auto t = caretText(text);
        QCOMPARE(IsAttrVMode(t.text, t.caret, mode, true), expected);
    }

    void colourUnderCaret_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("inside the code") << QByteArray("color=\"#ff‸00cc\"") << QByteArray("ff00cc");
        QTest::newRow("right after #") << QByteArray("bgcolor=#‸A0B") << QByteArray("A0B");
        QTest::newRow("at the end of the code") << QByteArray("#123456‸;") << QByteArray("123456");
        QTest::newRow("no #") << QByteArray("width=1‸00") << QByteArray();
        QTest::newRow("stops at the line end") << QByteArray("#ab‸\r\ncd") << QByteArray("ab");
    }
    void colourUnderCaret()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        auto t = caretText(text);
        QCOMPARE(bytes(GetCurrentTokenColor(t.text, t.caret)), expected);
    }

    void overlappingTags_data()
    {
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("crossed pairs still pair") << QByteArray("<b>bold <i>both</b> italic</i>") << QByteArray();
        QTest::newRow("open start tag") << QByteArray("<b>bold") << QByteArray("b");
        QTest::newRow("lone end tag") << QByteArray("text</p>") << QByteArray("/p");
        QTest::newRow("empty elements and comments ignored")
            << QByteArray("<!-- c --><br><IMG src=x><!DOCTYPE html><?xml v?>") << QByteArray();
        QTest::newRow("case-insensitive pairing") << QByteArray("<DIV>x</div><span>") << QByteArray("span");
    }
    void overlappingTags()
    {
        QFETCH(QByteArray, selection);
        QFETCH(QByteArray, expected);
        QByteArray joined;
        for (const auto &name : unbalancedTags(selection.toStdString(), m_loose))
            joined += (joined.isEmpty() ? "" : " ") + bytes(name);
        QCOMPARE(joined, expected);
    }

    void styleAndScriptFiles()
    {
        QVERIFY(IsCSSMode("css", "page"));
        QVERIFY(IsCSSMode("other", "/site/Main.CSS"));
        QVERIFY(!IsCSSMode("html", "/site/index.html"));
        QVERIFY(IsJSMode("other", "lib.Js"));
        QVERIFY(!IsJSMode("other", "json"));
    }
};

QUILLON_TEST(TestCaretContext)
#include "tst_caret_context.moc"
