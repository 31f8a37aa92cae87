// The folding walk searching compares with: folded characters and the source bytes they cover.
#include "encoding/cp932.h"
#include "encoding/folding.h"
#include "encoding/text_conversions.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// The folded code points alone.
QList<char32_t> points(QByteArrayView text, unsigned flags)
{
    QList<char32_t> out;
    for (const FoldedChar &f : FoldText(text, flags))
        out.append(f.codePoint);
    return out;
}

} // namespace

class TestFolding : public QObject {
    Q_OBJECT
private slots:
    void sameFold_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<unsigned>("flags");
        QTest::addColumn<bool>("same");
        QTest::newRow("ｶﾞ = ガ") << QByteArray("ｶﾞ") << QByteArray("ガ") << unsigned(FoldWidth) << true;
        QTest::newRow("ｳﾞ = ヴ") << QByteArray("ｳﾞ") << QByteArray("ヴ") << unsigned(FoldWidth) << true;
        QTest::newRow("ﾊﾟ = パ") << QByteArray("ﾊﾟ") << QByteArray("パ") << unsigned(FoldWidth) << true;
        QTest::newRow("Ａ = A") << QByteArray("Ａ") << QByteArray("A") << unsigned(FoldWidth) << true;
        QTest::newRow("U+3000 = blank") << QByteArray("　") << QByteArray(" ") << unsigned(FoldWidth) << true;
        QTest::newRow("ｶﾞ != カ゛") << QByteArray("ｶﾞ") << QByteArray("カ゛") << unsigned(FoldWidth) << false;
        QTest::newRow("ｱﾞ = ア゛") << QByteArray("ｱﾞ") << QByteArray("ア゛") << unsigned(FoldWidth) << true;
        QTest::newRow("Ａ != a") << QByteArray("Ａ") << QByteArray("a") << unsigned(FoldWidth) << false;
        QTest::newRow("ｶﾞ != ガ without width") << QByteArray("ｶﾞ") << QByteArray("ガ") << unsigned(FoldKana) << false;
        QTest::newRow("が = ガ with kana") << QByteArray("が") << QByteArray("ガ") << unsigned(FoldKana) << true;
        QTest::newRow("が != ガ with width only") << QByteArray("が") << QByteArray("ガ") << unsigned(FoldWidth) << false;
        QTest::newRow("が = ｶﾞ with both") << QByteArray("が") << QByteArray("ｶﾞ") << unsigned(FoldWidth | FoldKana) << true;
        QTest::newRow("ゔ = ｳﾞ with both") << QByteArray("ゔ") << QByteArray("ｳﾞ") << unsigned(FoldWidth | FoldKana) << true;
        QTest::newRow("invalid byte matches itself") << QByteArray("A\xff") << QByteArray("Ａ\xff") << unsigned(FoldWidth) << true;
        QTest::newRow("invalid byte is no character") << QByteArray("\xff") << QByteArray("ÿ") << unsigned(FoldWidth) << false;
    }
    void sameFold()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(unsigned, flags);
        QFETCH(bool, same);
        QCOMPARE(points(a, flags) == points(b, flags), same);
    }

    void byteRanges()
    {
        const QByteArray text("aｶﾞ\xffＡ");
        const QList<FoldedChar> expected = {
            {'a', 0, 1}, {0x30AC, 1, 7}, {InvalidByteFold + 0xFF, 7, 8}, {'A', 8, 11}};
        QCOMPARE(FoldText(text, FoldWidth), expected);
    }

    // The fold of every character agrees with the conversions: full-width ASCII as ZenToHan
    // gives it, half-width katakana as HanToZen, hiragana as ZenHiraToZenKana.
    void agreesWithTheConversions()
    {
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            char buf[4];
            const QByteArray t(buf, appendUtf8(buf, c) - buf);
            QByteArray expected = t;
            if (c >= 0xFF61 && c <= 0xFF9F)
                expected = HanToZen(t, std::nullopt).text;
            else if (const ConvertedText n = ZenToHan(t, std::nullopt); n.changed && uchar(n.text[0]) < 0x80)
                expected = n.text;
            expected = ZenHiraToZenKana(expected, std::nullopt).text;
            const QList<FoldedChar> f = FoldText(t, FoldWidth | FoldKana);
            QCOMPARE(f.size(), 1);
            char out[4];
            QCOMPARE(QByteArray(out, appendUtf8(out, f[0].codePoint) - out), expected);
        }
    }
};

QUILLON_TEST(TestFolding)
#include "tst_folding.moc"
