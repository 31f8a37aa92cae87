// The whole-text tag rewrites: tag case, the formatted paste, removing tags, line breaks to br and
// the comment list.
#include "assist/tag_case.h"
#include "assist/tag_commands.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestTagRewrites : public QObject {
    Q_OBJECT
private slots:
    void tagCase_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("lower");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("names and a bare value") << QByteArray("<A HREF=Index.HTML>Text</A>") << true
                                                << QByteArray("<a href=Index.HTML>Text</a>");
        QTest::newRow("bare value ends at >, the text after it keeps its case")
            << QByteArray("<P CLASS=Big>Body TEXT</P>") << true << QByteArray("<p class=Big>Body TEXT</p>");
        QTest::newRow("double-quoted value with >") << QByteArray("<IMG ALT=\"A > B\" SRC=\"X.PNG\">") << true
                                                    << QByteArray("<img alt=\"A > B\" src=\"X.PNG\">");
        QTest::newRow("single-quoted value") << QByteArray("<IMG ALT='A \"B\" C' SRC=X>") << true
                                             << QByteArray("<img alt='A \"B\" C' src=X>");
        QTest::newRow("blanks around =") << QByteArray("<TD CLASS = Head WIDTH=\"1\">") << true
                                         << QByteArray("<td class = Head width=\"1\">");
        QTest::newRow("comment") << QByteArray("<!-- <B>Keep</B> --><B>x</B>") << true
                                 << QByteArray("<!-- <B>Keep</B> --><b>x</b>");
        QTest::newRow("CDATA") << QByteArray("<![CDATA[<B>]]><I>") << true << QByteArray("<![CDATA[<B>]]><i>");
        QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><HTML>") << true
                                 << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><html>");
        QTest::newRow("PHP block") << QByteArray("<?PHP if ($A > $B) echo \"<B>\"; ?><B>") << true
                                   << QByteArray("<?PHP if ($A > $B) echo \"<B>\"; ?><b>");
        QTest::newRow("server block") << QByteArray("<% If A > B Then %><B>") << true
                                      << QByteArray("<% If A > B Then %><b>");
        QTest::newRow("script contents") << QByteArray("<SCRIPT TYPE=\"text/javascript\">if (A<B) X = \"<P>\";</SCRIPT><P>")
                                         << true
                                         << QByteArray("<script type=\"text/javascript\">if (A<B) X = \"<P>\";</script><p>");
        QTest::newRow("style contents") << QByteArray("<STYLE>P { COLOR: Red }</STYLE><SCRIPTS>") << true
                                        << QByteArray("<style>P { COLOR: Red }</style><scripts>");
        QTest::newRow("a less-than sign in text") << QByteArray("A < B and C > D <BR>") << true
                                                  << QByteArray("A < B and C > D <br>");
        QTest::newRow("an unclosed tag") << QByteArray("<I>Text <B CLASS=X") << true << QByteArray("<i>Text <B CLASS=X");
        QTest::newRow("an open quote") << QByteArray("<I>a</I><A TITLE=\"x>y <B>") << true
                                       << QByteArray("<i>a</i><A TITLE=\"x>y <B>");
        QTest::newRow("Japanese text and value") << QByteArray("<P TITLE=\"日本語\">日本語</P>") << true
                                                 << QByteArray("<p title=\"日本語\">日本語</p>");
        QTest::newRow("upper case") << QByteArray("<a href=\"x.html\" target=_blank>link</a><br/>") << false
                                    << QByteArray("<A HREF=\"x.html\" TARGET=_blank>link</A><BR/>");
    }
    void tagCase()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, lower);
        QFETCH(QByteArray, expected);
        QCOMPARE(lower ? lowerCaseTags(input) : upperCaseTags(input), expected);
    }

    void amendPaste_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("elementLower");
        QTest::addColumn<bool>("attributeLower");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("HTML 4.01: names upper, values, comments and PHP kept")
            << QByteArray("<p class=note><!-- <b> --><?php echo '<b>'; ?>\n<br></p>") << false << false
            << QByteArray("<P CLASS=note><!-- <b> --><?php echo '<b>'; ?>\r\n<BR></P>");
        QTest::newRow("lower element names, upper attribute names")
            << QByteArray("<P Class=\"Note\">Text</P>") << true << false << QByteArray("<p CLASS=\"Note\">Text</p>");
        QTest::newRow("XHTML: all lower, script kept")
            << QByteArray("<SCRIPT>document.write('<P>')</SCRIPT>\r") << true << true
            << QByteArray("<script>document.write('<P>')</script>\r\n");
        QTest::newRow("line ends of every kind") << QByteArray("a\nb\rc\r\nd") << true << true
                                                 << QByteArray("a\r\nb\r\nc\r\nd");
    }
    void amendPaste()
    {
        QFETCH(QByteArray, input);
        QFETCH(bool, elementLower);
        QFETCH(bool, attributeLower);
        QFETCH(QByteArray, expected);
        QCOMPARE(amendPastedHtml(input, elementLower, attributeLower), expected);
    }

    void eraseTags_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("escaped brackets around b, and i")
            << QByteArray("&lt;<b>bold</b>&gt; <i>it</i>") << QByteArray("<bold> it");
        QTest::newRow("references decoded once") << QByteArray("&amp;lt; &amp;amp;") << QByteArray("&lt; &amp;");
        QTest::newRow("nbsp and unknown references") << QByteArray("a&nbsp;b &copy; &") << QByteArray("a b &copy; &");
        QTest::newRow("a < with no later > stays") << QByteArray("x <b>y</b> 3 < 4") << QByteArray("x y 3 < 4");
        QTest::newRow("a reference split by a tag") << QByteArray("&am<b>p;") << QByteArray("&");
        QTest::newRow("comments go too") << QByteArray("a<!-- c -->b") << QByteArray("ab");
    }
    void eraseTags()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QCOMPARE(quillon::eraseTags(input), expected);
    }

    void lineBreaks()
    {
        QCOMPARE(lineBreaksToBr("a\r\nb\r\n", breakTag(true, false)), QByteArray("a<br />\r\nb<br />\r\n"));
        QCOMPARE(lineBreaksToBr("a\r\n", breakTag(false, true)), QByteArray("a<br>\r\n"));
        QCOMPARE(lineBreaksToBr("a\r\n", breakTag(false, false)), QByteArray("a<BR>\r\n"));
        QCOMPARE(lineBreaksToBr("no breaks", "<br>"), QByteArray("no breaks"));
    }

    void commentList()
    {
        const auto entries = listComments("x<!-- one -->日本<!--\r\ntwo");
        QCOMPARE(entries.size(), 2u);
        QCOMPARE(entries[0].byteOffset, 1);
        QCOMPARE(entries[0].displayOffset, 1);
        QCOMPARE(entries[0].text, QByteArray("one"));
        QCOMPARE(entries[1].byteOffset, 19);
        QCOMPARE(entries[1].displayOffset, 17);   // 日本 is four columns wide, six bytes long
        QCOMPARE(entries[1].text, QByteArray("two"));
        QVERIFY(listComments("no comments").empty());
    }
};

QUILLON_TEST(TestTagRewrites)
#include "tst_tag_rewrites.moc"
