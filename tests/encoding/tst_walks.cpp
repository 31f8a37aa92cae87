// The JIS / EUC-JP / Shift-JIS arithmetic and walks, the half-width katakana table and ConvertCode.
#include "encoding/cp932.h"
#include "encoding/japanese_codes.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestWalks : public QObject {
    Q_OBJECT
private slots:
    void pairArithmeticRoundTrips()
    {
        for (int j1 = 0x21; j1 <= 0x7E; ++j1) {
            for (int j2 = 0x21; j2 <= 0x7E; ++j2) {
                unsigned char s1, s2, b1, b2;
                JisPairToSjis(j1, j2, s1, s2);
                QVERIFY((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF));
                QVERIFY(s2 >= 0x40 && s2 <= 0xFC && s2 != 0x7F);
                SjisPairToJis(s1, s2, b1, b2);
                QCOMPARE(int(b1), j1);
                QCOMPARE(int(b2), j2);
            }
        }
    }

    void walks_data()
    {
        QTest::addColumn<QString>("walk");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("JisToSjis kanji and ascii") << "JisToSjis" << QByteArray("a\x1b$B0!$\"\x1b(Bb") << QByteArray("a\x88\x9f\x82\xa0" "b");
        QTest::newRow("JisToSjis ESC ( J ends the mode") << "JisToSjis" << QByteArray("\x1b$B0!\x1b(Jx") << QByteArray("\x88\x9fx");
        QTest::newRow("JisToSjis other escape keeps the mode") << "JisToSjis" << QByteArray("\x1b$B0!\x1b" "AB0!") << QByteArray("\x88\x9f\x88\x9f");
        QTest::newRow("JisToSjis pair cut at the end") << "JisToSjis" << QByteArray("\x1b$B0") << QByteArray("0");
        QTest::newRow("JisToEuc") << "JisToEuc" << QByteArray("a\x1b$B0!\r\x1b(Bb") << QByteArray("a\xb0\xa1\r" "b");
        QTest::newRow("EucToSjis") << "EucToSjis" << QByteArray("a\xb0\xa1\x8e\xb1\x80\xff") << QByteArray("a\x88\x9f\xb1\x80\xff");
        QTest::newRow("SjisToEuc") << "SjisToEuc" << QByteArray("a\x88\x9f\xb1") << QByteArray("a\xb0\xa1\x8e\xb1");
        QTest::newRow("SjisToJis kanji at the end: back to ASCII") << "SjisToJis" << QByteArray("a\x88\x9f") << QByteArray("a\x1b$B0!\x1b(B");
        QTest::newRow("SjisToJis kanji then ascii") << "SjisToJis" << QByteArray("\x88\x9f" "b") << QByteArray("\x1b$B0!\x1b(Bb");
        QTest::newRow("SjisToJis ｶﾞｷﾞ at the end") << "SjisToJis" << QByteArray("\xb6\xde\xb7\xde") << QByteArray("\x1b$B%,%.\x1b(B");
        QTest::newRow("SjisToJis ｶﾞｷﾞ then line end") << "SjisToJis" << QByteArray("\xb6\xde\xb7\xde\r\n") << QByteArray("\x1b$B%,%.\x1b(B\r\n");
        QTest::newRow("SjisToJis ｳﾞ") << "SjisToJis" << QByteArray("\xb3\xde") << QByteArray("\x1b$B%t\x1b(B");
        QTest::newRow("SjisToJis ﾊﾟ") << "SjisToJis" << QByteArray("\xca\xdf") << QByteArray("\x1b$B%Q\x1b(B");
        QTest::newRow("SjisToJis ﾏﾞ does not merge") << "SjisToJis" << QByteArray("\xcf\xde") << QByteArray("\x1b$B%^!+\x1b(B");
        QTest::newRow("SjisToJis ｱﾟ does not merge") << "SjisToJis" << QByteArray("\xb1\xdf") << QByteArray("\x1b$B%\"!,\x1b(B");
        QTest::newRow("EucToJis kana with voiced mark") << "EucToJis" << QByteArray("\x8e\xb6\x8e\xde\xb0\xa1\n") << QByteArray("\x1b$B%,0!\x1b(B\n");
        QTest::newRow("SjisToJis backslash and tilde stay ASCII after kanji") << "SjisToJis" << QByteArray("\x88\x9f\\~") << QByteArray("\x1b$B0!\x1b(B\\~");
        QTest::newRow("JisToSjis ESC ( I selects half-width katakana") << "JisToSjis" << QByteArray("\x1b(I12\x1b(B12") << QByteArray("\xb1\xb2" "12");
        QTest::newRow("JisToSjis ESC ( I then kanji") << "JisToSjis" << QByteArray("\x1b(I1\x1b$B0!\x1b(J~") << QByteArray("\xb1\x88\x9f~");
        QTest::newRow("JisToEuc ESC ( I") << "JisToEuc" << QByteArray("\x1b(I12\r\n\x1b(Bx") << QByteArray("\x8e\xb1\x8e\xb2\r\nx");
        QTest::newRow("EucToSjis JIS X 0212 as the geta mark") << "EucToSjis" << QByteArray("\x8f\xb0\xa1" "a") << QByteArray("\x81\xac" "a");
        QTest::newRow("EucToJis JIS X 0212 as the geta mark") << "EucToJis" << QByteArray("\x8f\xb0\xa1") << QByteArray("\x1b$B\".\x1b(B");
    }
    void walks()
    {
        QFETCH(QString, walk);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QByteArray out;
        if (walk == u"JisToSjis")
            out = JisToSjis(input);
        else if (walk == u"JisToEuc")
            out = JisToEuc(input);
        else if (walk == u"EucToSjis")
            out = EucToSjis(input);
        else if (walk == u"SjisToEuc")
            out = SjisToEuc(input);
        else if (walk == u"SjisToJis")
            out = SjisToJis(input);
        else if (walk == u"EucToJis")
            out = EucToJis(input);
        QCOMPARE(out.toHex(' '), expected.toHex(' '));
    }

    // The table is the standard JIS X 0201 to JIS X 0208 correspondence: each full-width kana is
    // the compatibility decomposition of its half-width form.
    void halfWidthKanaTable()
    {
        for (int k = 0xA1; k <= 0xDF; ++k) {
            const unsigned jis = HalfWidthKanaToJis(k);
            unsigned char s1, s2;
            JisPairToSjis(jis >> 8, jis & 0xFF, s1, s2);
            const char pair[2] = {char(s1), char(s2)};
            const QString full = QString::fromUtf8(*cp932ToUtf8(QByteArrayView(pair, 2)));
            const char half[1] = {char(k)};
            const QString expected = QString::fromUtf8(*cp932ToUtf8(QByteArrayView(half, 1))).normalized(QString::NormalizationForm_KC);
            if (k == 0xDE)
                QCOMPARE(full, QStringLiteral("゛"));
            else if (k == 0xDF)
                QCOMPARE(full, QStringLiteral("゜"));
            else
                QCOMPARE(full, expected);
        }
        QCOMPARE(HalfWidthKanaToJis(0xA0), 0u);
        QCOMPARE(HalfWidthKanaToJis(0xE0), 0u);
    }

    void convertCode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("target");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ascii unchanged") << QByteArray("abc") << 2 << QByteArray("abc");
        QTest::newRow("binary unchanged") << QByteArray("a\0b\x82\xa0", 5) << 4 << QByteArray("a\0b\x82\xa0", 5);
        QTest::newRow("same code unchanged") << QByteArray("\x82\xa0") << 5 << QByteArray("\x82\xa0");
        QTest::newRow("undecided unchanged") << QByteArray("\xa4\xa2") << 5 << QByteArray("\xa4\xa2");
        QTest::newRow("sjis to jis") << QByteArray("\x82\xa0") << 2 << QByteArray("\x1b$B$\"\x1b(B");
        QTest::newRow("sjis to euc") << QByteArray("\x88\x9f") << 4 << QByteArray("\xb0\xa1");
        QTest::newRow("euc to sjis") << QByteArray("\xc6\xfc\xcb\xdc") << 5 << QByteArray("\x93\xfa\x96\x7b");
        QTest::newRow("euc to jis") << QByteArray("\xc6\xfc") << 2 << QByteArray("\x1b$BF|\x1b(B");
        QTest::newRow("jis to sjis") << QByteArray("\x1b$BF|\x1b(B") << 5 << QByteArray("\x93\xfa");
        QTest::newRow("jis to euc") << QByteArray("\x1b$BF|\x1b(B") << 4 << QByteArray("\xc6\xfc");
        QTest::newRow("utf-16 LE to sjis, U+0000 kept") << QByteArray("\xff\xfe\x42\x30\x00\x00\x41\x00", 8) << 5 << QByteArray("\x82\xa0\0A", 4);
        QTest::newRow("utf-16 BE to sjis, unmappable as ?") << QByteArray("\xfe\xff\xd5\x5c\x30\x42", 6) << 5 << QByteArray("?\x82\xa0");
        QTest::newRow("detecting again reads an IBM extension as EUC-JP") << QByteArray("\xfb\xfc") << 5 << QByteArray("\xee\x9c");
    }
    void convertCode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, target);
        QFETCH(QByteArray, expected);
        QCOMPARE(ConvertCode(bytes, target).toHex(' '), expected.toHex(' '));
    }
};

QUILLON_TEST(TestWalks)
#include "tst_walks.moc"
