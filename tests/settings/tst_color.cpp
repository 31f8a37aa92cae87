// Colours and font styles in their stored form.
#include "settings/color.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestColor : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<uint>("value");
        QTest::newRow("name") << QByteArray("clNavy") << true << 0x800000u;
        QTest::newRow("name any case") << QByteArray("CLNAVY") << true << 0x800000u;
        QTest::newRow("none") << QByteArray("clNone") << true << Color::NoneValue;
        QTest::newRow("hex blue") << QByteArray("$00FF0000") << true << 0xFF0000u;
        QTest::newRow("hex short") << QByteArray("$ff") << true << 0xFFu;
        QTest::newRow("decimal") << QByteArray("255") << true << 0xFFu;
        QTest::newRow("negative") << QByteArray("-16777201") << true << 0xFF00000Fu;
        QTest::newRow("unknown name") << QByteArray("clPuce") << false << 0u;
        QTest::newRow("hex too long") << QByteArray("$123456789") << false << 0u;
        QTest::newRow("empty") << QByteArray("") << false << 0u;
        QTest::newRow("bad hex") << QByteArray("$12G4") << false << 0u;
    }
    void parse()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(uint, value);
        const std::optional<Color> c = colorFromString(text);
        QCOMPARE(bool(c), ok);
        if (ok)
            QCOMPARE(c->value, value);
    }

    void writeNamesOrHex()
    {
        QCOMPARE(colorToString(Color{0x808080}), QByteArray("clGray"));
        QCOMPARE(colorToString(Color::none()), QByteArray("clNone"));
        QCOMPARE(colorToString(Color::fromRgb(0x12, 0x34, 0x56)), QByteArray("$00563412"));
        QCOMPARE(Color::fromRgb(0x12, 0x34, 0x56).toRgb(), 0x123456u);
        for (quint32 v : {0u, 0x333333u, 0xC0C0C0u, Color::NoneValue, 0xFF00000Fu})
            QCOMPARE(colorFromString(colorToString(Color{v}))->value, v);
    }

    void styleBitsMasked()
    {
        QCOMPARE(fontStyleFromInt(0x15), StyleBold | StyleUnderline);
        QCOMPARE(fontStyleToInt(-1), 0xF);
    }
};

QUILLON_TEST(TestColor)
#include "tst_color.moc"
