// Splitting tags into element names and attribute lists.
#include "assist/tag_parser.h"

#include <QtTest>

#include "caret_text.h"
#include "test_registry.h"

using namespace quillon;

namespace {
QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}
// "name=value" per attribute, a bare name for one without a value.
QList<QByteArray> listed(const ParsedTag &tag)
{
    QList<QByteArray> out;
    for (const auto &a : tag.attributes)
        out << (a.hasValue ? bytes(a.name) + "=" + bytes(a.value) : bytes(a.name));
    return out;
}
} // namespace

class TestTagParser : public QObject {
    Q_OBJECT
private slots:
    void parseTag_data()
    {
        QTest::addColumn<QByteArray>("tag");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QList<QByteArray>>("attributes");
        QTest::newRow("unquoted value") << QByteArray("<td width=10 align=center>") << QByteArray("td")
                                        << QList<QByteArray>{"width=10", "align=center"};
        QTest::newRow("single and double quotes, blanks around =")
            << QByteArray("<a href = \"a b.html\" title='x \"y\"'>") << QByteArray("a")
            << QList<QByteArray>{"href=a b.html", "title=x \"y\""};
        QTest::newRow("empty quoted value") << QByteArray("<img alt=\"\">") << QByteArray("img") << QList<QByteArray>{"alt="};
        QTest::newRow("bare attribute and XHTML slash")
            << QByteArray("<input type=checkbox checked />") << QByteArray("input")
            << QList<QByteArray>{"type=checkbox", "checked"};
        QTest::newRow("slash right before >") << QByteArray("<br clear=\"all\"/>") << QByteArray("br")
                                              << QList<QByteArray>{"clear=all"};
        QTest::newRow("over three lines")
            << QByteArray("<img\r\n\tsrc=\"photo.jpg\"\r\n\talt=\"写真\">") << QByteArray("img")
            << QList<QByteArray>{"src=photo.jpg", "alt=写真"};
        QTest::newRow("escaped quotes of a script string")
            << QByteArray("<a href=\\\"x.cgi\\\" onclick=\"f(\\\"y\\\")\">") << QByteArray("a")
            << QList<QByteArray>{"href=\\\"x.cgi\\\"", "onclick=f(\\\"y\\\")"};
        QTest::newRow("dangling = ends the reading") << QByteArray("<a name=x href=") << QByteArray("a")
                                                     << QList<QByteArray>{"name=x"};
        QTest::newRow("no closing >") << QByteArray("<p class=note") << QByteArray("p") << QList<QByteArray>{"class=note"};
        QTest::newRow("end tag") << QByteArray("</div>") << QByteArray("/div") << QList<QByteArray>{};
        QTest::newRow("empty tag") << QByteArray("<>") << QByteArray() << QList<QByteArray>{};
        QTest::newRow("comment") << QByteArray("<!-- a=b -->") << QByteArray("コメント") << QList<QByteArray>{};
        QTest::newRow("CDATA") << QByteArray("<![CDATA[x]]>") << QByteArray("CDATAセクション") << QList<QByteArray>{};
        QTest::newRow("DOCTYPE") << QByteArray("<!doctype html>") << QByteArray("DOCTYPE宣言") << QList<QByteArray>{};
        QTest::newRow("XML declaration") << QByteArray("<?xml version=\"1.0\"?>") << QByteArray("XML宣言")
                                         << QList<QByteArray>{};
        QTest::newRow("other processing instruction") << QByteArray("<?php echo 1 ?>") << QByteArray()
                                                      << QList<QByteArray>{};
    }
    void parseTag()
    {
        QFETCH(QByteArray, tag);
        QFETCH(QByteArray, element);
        QFETCH(QList<QByteArray>, attributes);
        ParsedTag parsed = ParseHTMLMaster(tag.toStdString());
        QCOMPARE(bytes(parsed.element), element);
        QCOMPARE(listed(parsed), attributes);
        for (const auto &a : parsed.attributes)
            QVERIFY(a.name.find_first_of("\xFF\xFE") == std::string::npos
                    && a.value.find_first_of("\xFF\xFE") == std::string::npos);
    }

    void parserInput()
    {
        // The tag around the caret, or the selection when there is one.
        auto t = testing::caretText("<p>x <font color=red ‸size=2>y</font>");
        ParsedTag parsed = HTMLParser(t.text, t.caret, {});
        QCOMPARE(bytes(parsed.element), QByteArray("font"));
        QCOMPARE(listed(parsed), (QList<QByteArray>{"color=red", "size=2"}));
        parsed = HTMLParser(t.text, t.caret, "<hr noshade>");
        QCOMPARE(bytes(parsed.element), QByteArray("hr"));
        QCOMPARE(listed(parsed), QList<QByteArray>{"noshade"});
        // Between tags nothing is parsed.
        // A quoted ">" or "<" does not end the tag.
        t = testing::caretText("<p><img alt=\"a>b\" title=\"1<2\" ‸src=x></p>");
        parsed = HTMLParser(t.text, t.caret, {});
        QCOMPARE(bytes(parsed.element), QByteArray("img"));
        QCOMPARE(listed(parsed), (QList<QByteArray>{"alt=a>b", "title=1<2", "src=x"}));
        t = testing::caretText("<p>text‸</p>");
        parsed = HTMLParser(t.text, t.caret, {});
        QVERIFY(parsed.element.empty() && parsed.attributes.empty());
    }
};

QUILLON_TEST(TestTagParser)
#include "tst_tag_parser.moc"
