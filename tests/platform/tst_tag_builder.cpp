// Attribute writing and element matching on a name boundary.
#include "platform/tag_builder.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestTagBuilder : public QObject {
    Q_OBJECT
private slots:
    void quoting()
    {
        QCOMPARE(TagBuilder::quotedValue("a \"b\" & c"), QByteArray("\"a &quot;b&quot; & c\""));
        QCOMPARE(TagBuilder::attribute("alt", "写真"), QByteArray(" alt=\"写真\""));
        // Between single quotes the single quote is the one to escape.
        QCOMPARE(TagBuilder::escapedValue("it's \"x\"", '\''), QByteArray("it&#39;s &quot;x&quot;"));
        QCOMPARE(TagBuilder::escapedValue("it's", '"'), QByteArray("it's"));
    }

    void elementBoundary_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("endTag");
        QTest::addColumn<int>("expected");
        QTest::newRow("th is not thead") << QByteArray("<thead><th>") << QByteArray("th") << false << 7;
        QTest::newRow("any case") << QByteArray("x<TD class=a>") << QByteArray("td") << false << 1;
        QTest::newRow("line break ends the name") << QByteArray("<td\r\n>") << QByteArray("td") << false << 0;
        QTest::newRow("XHTML slash") << QByteArray("<br/>") << QByteArray("br") << false << 0;
        QTest::newRow("end tag") << QByteArray("<b>x</bdo></b>") << QByteArray("b") << true << 10;
        QTest::newRow("at the end of the text") << QByteArray("text <p") << QByteArray("p") << false << 5;
        QTest::newRow("absent") << QByteArray("<pre>") << QByteArray("p") << false << -1;
    }
    void elementBoundary()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, name);
        QFETCH(bool, endTag);
        QFETCH(int, expected);
        QCOMPARE(TagBuilder::findElement(text, name, 0, endTag), qsizetype(expected));
    }
};

QUILLON_TEST(TestTagBuilder)
#include "tst_tag_builder.moc"
