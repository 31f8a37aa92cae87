// Colour texts written into markup and read back.
#include "assist/color_text.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

Q_DECLARE_METATYPE(quillon::Color)
Q_DECLARE_METATYPE(quillon::ColorTextStyle)

class TestColorText : public QObject {
    Q_OBJECT
private slots:
    void write_data()
    {
        QTest::addColumn<Color>("color");
        QTest::addColumn<ColorTextStyle>("style");
        QTest::addColumn<QByteArray>("expected");
        const Color white = Color::fromRgb(255, 255, 255);
        QTest::newRow("white") << white << ColorTextStyle{} << QByteArray("#FFFFFF");
        QTest::newRow("white, lower case") << white << ColorTextStyle{true} << QByteArray("#ffffff");
        QTest::newRow("component order") << Color::fromRgb(0x12, 0xAB, 0x0C) << ColorTextStyle{} << QByteArray("#12AB0C");
        QTest::newRow("style sheet rgb") << white << ColorTextStyle{false, true, true, false} << QByteArray("RGB(255,255,255)");
        QTest::newRow("style sheet percent") << white << ColorTextStyle{false, true, true, true}
                                             << QByteArray("RGB(100%,100%,100%)");
        QTest::newRow("percent rounding, lower case") << Color::fromRgb(128, 1, 0) << ColorTextStyle{true, true, true, true}
                                                      << QByteArray("rgb(50%,0%,0%)");
        QTest::newRow("rgb setting outside style sheets") << white << ColorTextStyle{false, false, true, false}
                                                          << QByteArray("#FFFFFF");
    }
    void write()
    {
        QFETCH(Color, color);
        QFETCH(ColorTextStyle, style);
        QFETCH(QByteArray, expected);
        QCOMPARE(ChangeHTMLColor(color, style), expected);
    }

    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Color>("expected");
        QTest::newRow("name, any case") << QByteArray("Navy") << Color::fromRgb(0, 0, 128);
        QTest::newRow("fuchsia") << QByteArray("FUCHSIA") << Color::fromRgb(255, 0, 255);
        QTest::newRow("six digits") << QByteArray("#12ab0C") << Color::fromRgb(0x12, 0xAB, 0x0C);
        QTest::newRow("without #") << QByteArray("800000") << Color::fromRgb(128, 0, 0);
        QTest::newRow("three digits widened") << QByteArray("#f0a") << Color::fromRgb(0xFF, 0x00, 0xAA);
        QTest::newRow("rgb numbers") << QByteArray("rgb(1, 2, 3)") << Color::fromRgb(1, 2, 3);
        QTest::newRow("rgb percentages") << QByteArray("RGB(100%,50%,0%)") << Color::fromRgb(255, 128, 0);
        QTest::newRow("unknown name") << QByteArray("orange") << Color::fromRgb(255, 255, 255);
        QTest::newRow("bad digits") << QByteArray("#12345g") << Color::fromRgb(255, 255, 255);
        QTest::newRow("short rgb") << QByteArray("rgb(1,2)") << Color::fromRgb(255, 255, 255);
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(Color, expected);
        QCOMPARE(ParseColorText(text).value, expected.value);
    }

    void roundTrip()
    {
        for (bool percent : {false, true})
            for (bool lower : {false, true}) {
                Color c = Color::fromRgb(255, 0, 51);
                ColorTextStyle style{lower, true, true, percent};
                QCOMPARE(ParseColorText(ChangeHTMLColor(c, style)).value, c.value);
                QCOMPARE(ParseColorText(ChangeHTMLColor(c, {lower})).value, c.value);
            }
    }
};

QUILLON_TEST(TestColorText)
#include "tst_color_text.moc"
