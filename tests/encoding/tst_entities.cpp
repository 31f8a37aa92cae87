// The six entities and numeric references, both ways, and python3's html.unescape as an
// outside reader of what encoding writes.
#include "encoding/cp932.h"
#include "encoding/entities.h"
#include "encoding/html_entities.h"

#include <QProcess>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(TextRepertoire)

class TestEntities : public QObject {
    Q_OBJECT
private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("changed");
        const unsigned all = EntitySix | EntityNumeric;
        QTest::newRow("the six") << QByteArray("&nbsp;&lt;&gt;&amp;&quot;&apos;") << all << QByteArray(" <>&\"'") << 6;
        QTest::newRow("decoded once: &amp;quot;") << QByteArray("&amp;quot;") << all << QByteArray("&quot;") << 1;
        QTest::newRow("decoded once: &amp;lt;") << QByteArray("&amp;lt;") << all << QByteArray("&lt;") << 1;
        QTest::newRow("decoded once: &amp;#65;") << QByteArray("&amp;#65;") << all << QByteArray("&#65;") << 1;
        QTest::newRow("only checked ones") << QByteArray("&lt;&gt;&amp;") << unsigned(EntityLt) << QByteArray("<&gt;&amp;") << 1;
        QTest::newRow("names are case-sensitive") << QByteArray("&LT;&Amp;") << all << QByteArray("&LT;&Amp;") << 0;
        QTest::newRow("a name needs its ;") << QByteArray("&lt &amp") << all << QByteArray("&lt &amp") << 0;
        QTest::newRow("numeric forms") << QByteArray("&#65;&#x42;&#X43;&#x3042;&#128512;")
                                       << all << QByteArray("ABCあ\xf0\x9f\x98\x80") << 5;
        QTest::newRow("past the BMP, whatever the encoding") << QByteArray("&#x3094;&#128512;") << all << QByteArray("ゔ\xf0\x9f\x98\x80") << 2;
        QTest::newRow("numeric off") << QByteArray("&#65;") << unsigned(EntitySix) << QByteArray("&#65;") << 0;
        QTest::newRow("refused references stay")
            << QByteArray("&#0;&#xD800;&#x110000;&#99999999999999999999;&#10;&#13;&#x1b;&#x85;&#;&#x;&#65") << all
            << QByteArray("&#0;&#xD800;&#x110000;&#99999999999999999999;&#10;&#13;&#x1b;&#x85;&#;&#x;&#65") << 0;
        QTest::newRow("TAB is decoded") << QByteArray("&#9;") << all << QByteArray("\t") << 1;
        QTest::newRow("invalid bytes copied") << QByteArray("\xff&lt;\xe3") << all << QByteArray("\xff<\xe3") << 1;
        QTest::newRow("named") << QByteArray("&eacute;&Eacute;&hellip;&thetasym;") << all << QByteArray("&eacute;&Eacute;&hellip;&thetasym;") << 0;
        QTest::newRow("named on") << QByteArray("&eacute;&Eacute;&hellip;&thetasym;") << unsigned(EntityNamed)
                                  << QByteArray("éÉ…ϑ") << 4;
        QTest::newRow("named: case-sensitive, ; needed, unknown stays")
            << QByteArray("&EACUTE;&eacute &foo;&;") << unsigned(EntityNamed) << QByteArray("&EACUTE;&eacute &foo;&;") << 0;
        QTest::newRow("named leaves the six to their boxes") << QByteArray("&nbsp;&lt;&amp;&apos;") << unsigned(EntityNamed)
                                                             << QByteArray("&nbsp;&lt;&amp;&apos;") << 0;
        QTest::newRow("& at the end") << QByteArray("a&") << all << QByteArray("a&") << 0;
    }
    void decode()
    {
        QFETCH(QByteArray, input);
        QFETCH(unsigned, flags);
        QFETCH(QByteArray, expected);
        QFETCH(int, changed);
        const ConvertedText r = DecodeEntities(input, flags);
        QCOMPARE(r.text, expected);
        QCOMPARE(r.changed, qsizetype(changed));
    }

    void encode_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<TextRepertoire>("repertoire");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("changed");
        const TextRepertoire uni = std::nullopt;
        const TextRepertoire sjis = Cp932Repertoire::Cp932;
        QTest::newRow("only < and >") << QByteArray("<a href=\"x\">") << unsigned(EntityLt | EntityGt) << uni
                                      << QByteArray("&lt;a href=\"x\"&gt;") << 2;
        QTest::newRow("the six") << QByteArray(" <>&\"'") << unsigned(EntitySix) << uni
                                 << QByteArray("&nbsp;&lt;&gt;&amp;&quot;&apos;") << 6;
        QTest::newRow("multi-byte characters are copied") << QByteArray("＜あ＞") << unsigned(EntitySix) << uni
                                                          << QByteArray("＜あ＞") << 0;
        QTest::newRow("Shift-JIS: numeric for what it lacks") << QByteArray("aゔ\xf0\x9f\x98\x80あ") << unsigned(EntityNumeric)
                                                              << sjis << QByteArray("a&#12436;&#128512;あ") << 2;
        QTest::newRow("Unicode document: no numeric") << QByteArray("ゔ") << unsigned(EntityNumeric) << uni << QByteArray("ゔ") << 0;
        QTest::newRow("invalid bytes copied") << QByteArray("\xff<\xe3") << unsigned(EntitySix | EntityNumeric) << sjis
                                              << QByteArray("\xff&lt;\xe3") << 1;
        QTest::newRow("named") << QByteArray("é…<\xc2\xa0") << unsigned(EntityNamed | EntityLt) << uni
                               << QByteArray("&eacute;&hellip;&lt;\xc2\xa0") << 3;
        QTest::newRow("named before numeric") << QByteArray("é\xf0\x9f\x98\x80") << unsigned(EntityNamed | EntityNumeric) << sjis
                                              << QByteArray("&eacute;&#128512;") << 2;
        QTest::newRow("CR LF stays") << QByteArray("a\r\nb") << unsigned(EntitySix) << uni << QByteArray("a\r\nb") << 0;
    }
    void encode()
    {
        QFETCH(QByteArray, input);
        QFETCH(unsigned, flags);
        QFETCH(TextRepertoire, repertoire);
        QFETCH(QByteArray, expected);
        QFETCH(int, changed);
        const ConvertedText r = EncodeEntities(input, flags, repertoire);
        QCOMPARE(r.text, expected);
        QCOMPARE(r.changed, qsizetype(changed));
        QCOMPARE(DecodeEntities(r.text, flags | EntityAmp).text,
                 (flags & EntityAmp) ? input : DecodeEntities(input, EntityAmp).text);
    }

    // Every box checked, decode(encode(t)) = t, and python3's html.unescape reads what encoding
    // wrote back to t (it knows every entity and reference we write).
    void roundTripAndOracle()
    {
        QByteArray text("&amp;lt; &#65; &nbsp;\t\r\n<>\"' é\xc2\xa0");
        for (char32_t c = 0x20; c <= 0xFFFF; c += 7) {
            // html.unescape drops references to noncharacters; ours keeps them. Controls stay
            // unencoded, so a Shift-JIS text could not hold them.
            if ((c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) || (c >= 0xFDD0 && c <= 0xFDEF) || c >= 0xFFFE)
                continue;
            char buf[4];
            text.append(buf, appendUtf8(buf, c) - buf);
        }
        text.append("\xf0\x9f\x98\x80");
        const unsigned all = EntitySix | EntityNumeric | EntityNamed;
        for (const TextRepertoire &repertoire : {TextRepertoire(), TextRepertoire(Cp932Repertoire::Cp932),
                                                 TextRepertoire(Cp932Repertoire::JisX0208)}) {
            const ConvertedText encoded = EncodeEntities(text, all, repertoire);
            QCOMPARE(DecodeEntities(encoded.text, all).text, text);
            if (repertoire)
                QVERIFY(encodeUtf8ToCp932(encoded.text, *repertoire).ok());
            QProcess p;
            p.start(QStringLiteral("python3"),
                    {QStringLiteral("-c"), QStringLiteral("import sys, html\n"
                                                          "sys.stdout.buffer.write(html.unescape(sys.stdin.buffer.read().decode('utf-8')).encode('utf-8'))\n")});
            QVERIFY(p.waitForStarted());
            QVERIFY(encoded.text.contains("&eacute;"));
            p.write(encoded.text);
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            QByteArray unescaped = p.readAllStandardOutput();
            // html.unescape gives U+00A0 for &nbsp;; ours writes it for the blank.
            unescaped.replace("\xc2\xa0", " ");
            QByteArray expected = text;
            expected.replace("\xc2\xa0", " ");
            QCOMPARE(unescaped, expected);
        }
    }

    // The generated table is python3's html.entities.name2codepoint (HTML 4) plus apos, and each
    // name reads and writes as html.unescape and that table have it.
    void namedTableAgreesWithPython()
    {
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"), QStringLiteral("import html.entities\n"
                                                      "for n, c in sorted(html.entities.name2codepoint.items()): print(n, c)\n")});
        QVERIFY(p.waitForStarted());
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QByteArray expected = p.readAllStandardOutput();
        expected += "apos 39\n";
        QList<QByteArray> expectedLines = expected.split('\n');
        expectedLines.removeAll(QByteArray());
        std::sort(expectedLines.begin(), expectedLines.end());
        QList<QByteArray> ours;
        for (std::size_t i = 0; i < HtmlEntityCount; ++i) {
            const HtmlEntity &e = HtmlEntityTable[i];
            ours << QByteArray(e.name) + ' ' + QByteArray::number(uint(e.codePoint));
            if (i > 0)
                QVERIFY(qstrcmp(HtmlEntityTable[i - 1].name, e.name) < 0); // the lookup's order
        }
        std::sort(ours.begin(), ours.end());
        QCOMPARE(ours, expectedLines);
        QCOMPARE(HtmlEntityCount, std::size_t(253));

        for (std::size_t i = 0; i < HtmlEntityCount; ++i) {
            const HtmlEntity &e = HtmlEntityTable[i];
            const QByteArray ref = '&' + QByteArray(e.name) + ';';
            char buf[4];
            const QByteArray ch(buf, appendUtf8(buf, e.codePoint) - buf);
            const bool six = QByteArrayView(e.name) == "nbsp" || e.codePoint < 0x80;
            QCOMPARE(DecodeEntities(ref, EntityNamed).text, six ? ref : ch);
            QCOMPARE(HtmlEntityCodePoint(e.name), e.codePoint);
            QCOMPARE(EncodeEntities(ch, EntityNamed, std::nullopt).text, six ? ch : ref);
        }
    }

    // Backspace in special character input takes a whole entity only when one of the six ends
    // at the caret; a hand-typed "&B;" loses its ";" alone.
    void specialBackspace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("length");
        QTest::newRow("lt") << QByteArray("a&lt;") << 4;
        QTest::newRow("nbsp at the start") << QByteArray("&nbsp;") << 6;
        QTest::newRow("apos") << QByteArray("x&apos;") << 6;
        QTest::newRow("hand-typed reference") << QByteArray("A&B;") << 0;
        QTest::newRow("a name of another set") << QByteArray("&copy;") << 0;
        QTest::newRow("numeric") << QByteArray("&#60;") << 0;
        QTest::newRow("no ampersand") << QByteArray("lt;") << 0;
        QTest::newRow("amp then lt is not lt") << QByteArray("&amp;lt;") << 0;
        QTest::newRow("not at the caret") << QByteArray("&lt;a") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void specialBackspace()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, length);
        QCOMPARE(SpecialEntityBefore(before), qsizetype(length));
    }

    void specialTypedCharacters()
    {
        for (char c : QByteArray(" <>&\"'"))
            QCOMPARE(DecodeEntities(SpecialEntityOf(c), EntitySix).text, QByteArray(1, c));
        QVERIFY(SpecialEntityOf('a').isEmpty());
        QVERIFY(SpecialEntityOf(';').isEmpty());
    }
};

QUILLON_TEST(TestEntities)
#include "tst_entities.moc"
