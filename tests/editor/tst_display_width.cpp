// Display widths: one column for ASCII and half-width katakana, two for the rest.
#include "editor/display_width.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {
// A view over the array's bytes with its explicit size, so embedded NUL bytes stay inside it.
std::string_view sv(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}
} // namespace

class TestDisplayWidth : public QObject {
    Q_OBJECT
private slots:
    // Every malformed byte counts as one character of width one: two stray bytes plus a give 3, a
    // lead byte cut off after one continuation byte gives its two bytes separately, and overlong
    // and surrogate forms count byte by byte too.
    void widths_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("characters");
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        QTest::newRow("ASCII with CR LF and TAB") << QByteArray("a\tb\r\n") << 5 << 5;
        QTest::newRow("half-width katakana and its punctuation") << QByteArray("｡ｱｲﾟ") << 4 << 4;
        QTest::newRow("kanji and full-width space") << QByteArray("漢字　") << 6 << 3;
        QTest::newRow("Latin-1 letters count two") << QByteArray("é") << 2 << 1;
        QTest::newRow("outside the BMP") << QByteArray("😀") << 2 << 1;
        QTest::newRow("stray bytes one each") << QByteArray("\xFF\xFE" "a") << 3 << 3;
        QTest::newRow("truncated sequence at the end") << QByteArray("a\xE6\xBC") << 3 << 3;
        QTest::newRow("overlong form is no character") << QByteArray("\xC0\xAF") << 2 << 2;
        QTest::newRow("surrogate is no character") << QByteArray("\xED\xA0\x80") << 3 << 3;
    }
    void widths()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, width);
        QFETCH(int, characters);
        QCOMPARE(displayWidth(sv(text)), std::size_t(width));
        QCOMPARE(characterCount(sv(text)), std::size_t(characters));
    }

    // The line "aｱ漢b" is 8 bytes and 5 columns; a column inside the wide character maps to its
    // start, and any column past the end clamps to 8, the line's size.
    void columnToOffset_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("offset");
        // "aｱ漢b": a at 0, ｱ at 1-3, 漢 at 4-6, b at 7.
        QTest::newRow("start") << 0 << 0;
        QTest::newRow("half-width kana") << 1 << 1;
        QTest::newRow("wide character start") << 2 << 4;
        QTest::newRow("inside the wide character") << 3 << 4;
        QTest::newRow("after it") << 4 << 7;
        QTest::newRow("line end") << 5 << 8;
        QTest::newRow("past the end") << 99 << 8;
    }
    void columnToOffset()
    {
        QFETCH(int, column);
        QFETCH(int, offset);
        const QByteArray line("aｱ漢b");
        QCOMPARE(byteOffsetOfColumn(sv(line), std::size_t(column)), std::size_t(offset));
    }
};

QUILLON_TEST(TestDisplayWidth)
#include "tst_display_width.moc"
