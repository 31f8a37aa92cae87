// CP932 <-> UTF-8 and the UTF-8 validity check.
#include "encoding/cp932.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestCp932 : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("cp932");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("ascii keeps backslash and tilde") << QByteArray("a\\b~c") << QByteArray("a\\b~c");
        QTest::newRow("hiragana") << QByteArray("\x82\xa0\x82\xa2") << QByteArray("あい");
        QTest::newRow("half-width katakana") << QByteArray("\xb1\xde") << QByteArray("ｱﾞ");
        QTest::newRow("IBM extension taka") << QByteArray("\xfb\xfc") << QByteArray("髙");
        QTest::newRow("NEC row 13 circled one") << QByteArray("\x87\x40") << QByteArray("①");
        QTest::newRow("wave dash is fullwidth tilde") << QByteArray("\x81\x60") << QByteArray("～");
        QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QByteArray("a\0b", 3);
    }
    void roundTrip()
    {
        QFETCH(QByteArray, cp932);
        QFETCH(QByteArray, utf8);
        QCOMPARE(cp932ToUtf8(cp932), std::optional<QByteArray>(utf8));
        QCOMPARE(utf8ToCp932(utf8), std::optional<QByteArray>(cp932));
    }

    void rejects_data()
    {
        QTest::addColumn<QByteArray>("cp932");
        QTest::newRow("lone lead byte at end") << QByteArray("a\x82");
        QTest::newRow("undefined byte 0xA0") << QByteArray("\xa0");
        QTest::newRow("bad trail byte") << QByteArray("\x82\x20");
    }
    void rejects()
    {
        QFETCH(QByteArray, cp932);
        QVERIFY(!cp932ToUtf8(cp932).has_value());
    }

    void unmappable_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80");
        QTest::newRow("hangul") << QByteArray("한");
        QTest::newRow("invalid utf8") << QByteArray("\xc3");
    }
    void unmappable()
    {
        QFETCH(QByteArray, utf8);
        QVERIFY(!utf8ToCp932(utf8).has_value());
    }

    void validUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << QByteArray() << true;
        QTest::newRow("ascii") << QByteArray("abc") << true;
        QTest::newRow("japanese") << QByteArray("日本語") << true;
        QTest::newRow("four-byte") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong three-byte") << QByteArray("\xe0\x80\xaf") << false;
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("cut short") << QByteArray("\xe6\x97") << false;
        QTest::newRow("lone continuation") << QByteArray("\x80") << false;
        QTest::newRow("shift-jis") << QByteArray("\x93\xfa\x96\x7b") << false;
        QTest::newRow("0xFF") << QByteArray("\xff") << false;
    }
    void validUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QCOMPARE(isValidUtf8(bytes), valid);
    }
};

QUILLON_TEST(TestCp932)
#include "tst_cp932.moc"
