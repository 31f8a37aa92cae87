// The width, kana, case and Greek conversions: whole code-point sweeps, named cases, the
// document's encoding, and python3's NFKC as an outside oracle for the width table.
#include "encoding/cp932.h"
#include "encoding/japanese_codes.h"
#include "encoding/text_conversions.h"
#include "encoding/width_kana_tables.h"

#include <QProcess>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

QByteArray utf8Of(char32_t c)
{
    char buf[4];
    return QByteArray(buf, appendUtf8(buf, c) - buf);
}

QByteArray u8(const char *s)
{
    return QByteArray(s);
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// The half-width side of the width table.
bool isNarrowInTable(char32_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}

using Conversion = ConvertedText (*)(QByteArrayView, const TextRepertoire &);

Conversion conversionNamed(const QString &name)
{
    if (name == u"ZenToHan")
        return ZenToHan;
    if (name == u"HanToZen")
        return HanToZen;
    if (name == u"ZenHiraToZenKana")
        return ZenHiraToZenKana;
    if (name == u"ZenKanaToZenHira")
        return ZenKanaToZenHira;
    if (name == u"LCToUC")
        return [](QByteArrayView t, const TextRepertoire &) { return LCToUC(t); };
    if (name == u"UCToLC")
        return [](QByteArrayView t, const TextRepertoire &) { return UCToLC(t); };
    if (name == u"ChangeGreece")
        return [](QByteArrayView t, const TextRepertoire &) { return ChangeGreece(t); };
    return [](QByteArrayView, const TextRepertoire &) { return ConvertedText{}; };
}

const TextRepertoire Unicode = std::nullopt;
const TextRepertoire Sjis = Cp932Repertoire::Cp932;
const TextRepertoire Jis = Cp932Repertoire::JisX0208;

} // namespace

Q_DECLARE_METATYPE(TextRepertoire)

class TestWidthKana : public QObject {
    Q_OBJECT
private slots:
    // The full-width forms of the half-width katakana come from the JIS table through CP932.
    void kanaFormsAgreeWithCp932()
    {
        for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) {
            unsigned char s1, s2;
            const unsigned jis = HalfWidthKanaToJis((unsigned char)(c - 0xFF61 + 0xA1));
            JisPairToSjis(jis >> 8, jis & 0xFF, s1, s2);
            const char sjis[2] = {char(s1), char(s2)};
            QCOMPARE(cp932ToUtf8(QByteArrayView(sjis, 2)), std::optional<QByteArray>(utf8Of(WideOf(c))));
        }
    }

    // narrow -> wide -> narrow is the identity on the table, and nothing else changes.
    void widthSweep()
    {
        int wideChanged = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (isSurrogate(c))
                continue;
            const QByteArray t = utf8Of(c);
            const ConvertedText zen = HanToZen(t, Unicode);
            if (isNarrowInTable(c)) {
                QVERIFY2(zen.changed == 1 && zen.text != t, qPrintable(QString::number(c, 16)));
                const ConvertedText back = ZenToHan(zen.text, Unicode);
                QCOMPARE(back.text, t);
                QCOMPARE(back.changed, 1);
            } else {
                QVERIFY2(zen.changed == 0 && zen.text == t, qPrintable(QString::number(c, 16)));
            }
            const ConvertedText han = ZenToHan(t, Unicode);
            if (han.changed) {
                ++wideChanged;
                QCOMPARE(HanToZen(han.text, Unicode).text, t); // pairs merge back
            } else {
                QCOMPARE(han.text, t);
            }
        }
        // U+3000, U+FF01-U+FF5E, the 63 kana forms and the 28 kana written as a pair.
        QCOMPARE(wideChanged, 1 + 94 + 63 + 28);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<TextRepertoire>("repertoire");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("changed");
        QTest::newRow("HanToZen ascii and blank") << "HanToZen" << Unicode << u8("a Z~") << u8("ａ　Ｚ～") << 4;
        QTest::newRow("HanToZen pairs") << "HanToZen" << Unicode << u8("ｶﾞﾄﾞﾊﾞﾎﾟ") << u8("ガドバポ") << 8;
        QTest::newRow("HanToZen ｳﾞ ﾜﾞ ｦﾞ") << "HanToZen" << Unicode << u8("ｳﾞﾜﾞｦﾞ") << u8("ヴヷヺ") << 6;
        QTest::newRow("HanToZen ｶﾟ is no pair") << "HanToZen" << Unicode << u8("ｶﾟ") << u8("カ゜") << 2;
        QTest::newRow("HanToZen ｱﾞ is no pair") << "HanToZen" << Unicode << u8("ｱﾞ") << u8("ア゛") << 2;
        QTest::newRow("HanToZen lone marks") << "HanToZen" << Unicode << u8("ﾞxﾟ") << u8("゛ｘ゜") << 3;
        QTest::newRow("HanToZen punctuation and small kana") << "HanToZen" << Unicode << u8("｡｢｣､･ｰｧｯ") << u8("。「」、・ーァッ") << 8;
        QTest::newRow("HanToZen Shift-JIS: ﾜﾞ ｦﾞ fall back") << "HanToZen" << Sjis << u8("ﾜﾞｦﾞｳﾞ") << u8("ワ゛ヲ゛ヴ") << 6;
        QTest::newRow("HanToZen EUC-JP: ~ and - stay") << "HanToZen" << Jis << u8("~-a") << u8("~-ａ") << 1;
        QTest::newRow("HanToZen invalid bytes copied") << "HanToZen" << Unicode << u8("a\xff\xe3\x81" "b") << u8("ａ\xff\xe3\x81ｂ") << 2;
        QTest::newRow("HanToZen CR LF stays") << "HanToZen" << Unicode << u8("a\r\nb") << u8("ａ\r\nｂ") << 2;
        QTest::newRow("ZenToHan pairs") << "ZenToHan" << Unicode << u8("ガヴヷパ") << u8("ｶﾞｳﾞﾜﾞﾊﾟ") << 4;
        QTest::newRow("ZenToHan outside the table stays") << "ZenToHan" << Unicode << u8("ヵヶヮ￥￠￡￢￤￣ﾠ￨ￚ") << u8("ヵヶヮ￥￠￡￢￤￣ﾠ￨ￚ") << 0;
        QTest::newRow("ZenToHan blank and marks") << "ZenToHan" << Unicode << u8("　゛゜ー") << u8(" ﾞﾟｰ") << 4;
        QTest::newRow("Hira to Kana") << "ZenHiraToZenKana" << Unicode << u8("ぁゔゕゖゝゞん") << u8("ァヴヵヶヽヾン") << 7;
        QTest::newRow("Hira to Kana keeps ー and half-width") << "ZenHiraToZenKana" << Unicode << u8("ーｱ") << u8("ーｱ") << 0;
        QTest::newRow("Kana to Hira") << "ZenKanaToZenHira" << Unicode << u8("ァヴヵヶヽヾン") << u8("ぁゔゕゖゝゞん") << 7;
        QTest::newRow("Kana to Hira keeps ヷ-ヺ ー ｱ") << "ZenKanaToZenHira" << Unicode << u8("ヷヸヹヺーｱ") << u8("ヷヸヹヺーｱ") << 0;
        QTest::newRow("Kana to Hira Shift-JIS: ヴ ヵ ヶ stay") << "ZenKanaToZenHira" << Sjis << u8("ヴヵヶア") << u8("ヴヵヶあ") << 1;
        QTest::newRow("Kana to Hira JIS: ヴ ヵ ヶ stay") << "ZenKanaToZenHira" << Jis << u8("ヴヵヶア") << u8("ヴヵヶあ") << 1;
        QTest::newRow("upper") << "LCToUC" << Unicode << u8("az ａｚ é ß") << u8("AZ ＡＺ é ß") << 4;
        QTest::newRow("lower") << "UCToLC" << Unicode << u8("AZ ＡＺ É Σ") << u8("az ａｚ É Σ") << 4;
        QTest::newRow("Greek letters") << "ChangeGreece" << Unicode << u8("ABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                       << u8("ΑΒΧΔΕΦΓΗΙJΚΛΜΝΟΠΘΡΣΤΥVΩΞΨΖ") << 24;
        QTest::newRow("Greek small letters") << "ChangeGreece" << Unicode << u8("abcdefghijklmnopqrstuvwxyz")
                                             << u8("αβχδεφγηιjκλμνοπθρστυvωξψζ") << 24;
        QTest::newRow("Greek digits") << "ChangeGreece" << Unicode << u8("1234567890") << u8("ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ") << 10;
        QTest::newRow("Greek leaves the rest") << "ChangeGreece" << Unicode << u8("%ａ１あ\xff") << u8("%ａ１あ\xff") << 0;
        QTest::newRow("HanKanaToZen ｺｰﾋｰ") << "HanKanaToZen" << Unicode << u8("ｺｰﾋｰ") << u8("コーヒー") << 4;
        QTest::newRow("HanKanaToZen ﾊﾞﾊﾟ") << "HanKanaToZen" << Unicode << u8("ﾊﾞﾊﾟ") << u8("バパ") << 4;
        QTest::newRow("HanKanaToZen ｳﾞ") << "HanKanaToZen" << Unicode << u8("ｳﾞ") << u8("ウ゛") << 2;
        QTest::newRow("HanKanaToZen ﾜﾞ does not merge") << "HanKanaToZen" << Unicode << u8("ﾜﾞ") << u8("ワ゛") << 2;
        QTest::newRow("HanKanaToZen ｶﾟ") << "HanKanaToZen" << Unicode << u8("ｶﾟ") << u8("カ゜") << 2;
        QTest::newRow("HanKanaToZen lone marks copied") << "HanKanaToZen" << Unicode << u8("ﾞaﾟ") << u8("ﾞaﾟ") << 0;
        QTest::newRow("HanKanaToZen mark after ｰ copied") << "HanKanaToZen" << Unicode << u8("ｰﾞ｡ﾟ") << u8("ーﾞ。ﾟ") << 2;
        QTest::newRow("HanKanaToZen only katakana") << "HanKanaToZen" << Unicode << u8("Ab 1\xff") << u8("Ab 1\xff") << 0;
    }
    void conversions()
    {
        QFETCH(QString, conversion);
        QFETCH(TextRepertoire, repertoire);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        QFETCH(int, changed);
        const ConvertedText r = conversion == u"HanKanaToZen" ? HanKanaToZen(input)
                                                              : conversionNamed(conversion)(input, repertoire);
        QCOMPARE(r.text, expected);
        QCOMPARE(r.changed, qsizetype(changed));
        if (conversion == u"HanKanaToZen" && isValidUtf8(input))
            QCOMPARE(HanKanaToZen(QString::fromUtf8(input)), QString::fromUtf8(expected));
    }

    // Each character changes only where its table says so, and the way back restores it.
    void kanaAndCaseSweep()
    {
        int hira = 0, upper = 0, lower = 0;
        for (char32_t c = 0; c <= 0xFFFF; ++c) {
            if (isSurrogate(c))
                continue;
            const QByteArray t = utf8Of(c);
            const ConvertedText k = ZenHiraToZenKana(t, Unicode);
            if (k.changed) {
                ++hira;
                QVERIFY((c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E);
                QCOMPARE(ZenKanaToZenHira(k.text, Unicode).text, t);
            }
            const ConvertedText h = ZenKanaToZenHira(t, Unicode);
            if (h.changed)
                QCOMPARE(ZenHiraToZenKana(h.text, Unicode).text, t);
            const ConvertedText up = LCToUC(t);
            const ConvertedText low = UCToLC(t);
            upper += int(up.changed);
            lower += int(low.changed);
            if (up.changed)
                QCOMPARE(UCToLC(up.text).text, t);
            if (low.changed)
                QCOMPARE(LCToUC(low.text).text, t);
        }
        QCOMPARE(hira, 0x96 - 0x41 + 1 + 2);
        QCOMPARE(upper, 52);
        QCOMPARE(lower, 52);
    }

    // Whatever a Shift-JIS or JIS document holds, each conversion's result still encodes.
    void resultsStayInTheDocumentsEncoding()
    {
        for (const Cp932Repertoire repertoire : {Cp932Repertoire::Cp932, Cp932Repertoire::JisX0208}) {
            QByteArray text;
            for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
                const QByteArray one = utf8Of(c);
                if (isSurrogate(c) || !encodeUtf8ToCp932(one, repertoire).ok())
                    continue;
                text += one; // each followed by a mark, so that every pair is tried
                text += "\xef\xbe\x9e";
                text += one;
                text += "\xef\xbe\x9f";
            }
            QVERIFY(encodeUtf8ToCp932(text, repertoire).ok());
            for (const char *name : {"ZenToHan", "HanToZen", "ZenHiraToZenKana", "ZenKanaToZenHira", "LCToUC",
                                     "UCToLC", "ChangeGreece"}) {
                const ConvertedText r = conversionNamed(QString::fromLatin1(name))(text, repertoire);
                QVERIFY2(r.changed > 0, name);
                QVERIFY2(encodeUtf8ToCp932(r.text, repertoire).ok(), name);
            }
            QVERIFY(encodeUtf8ToCp932(HanKanaToZen(text).text, repertoire).ok());
        }
    }

    // python3's NFKC agrees with narrow -> wide for the half-width katakana and the pairs, and
    // with wide -> narrow for U+FF01-U+FF5E and U+3000. Lone marks differ: NFKC gives the
    // combining marks U+3099 and U+309A, the table the spacing ゛ and ゜ that JIS has.
    void nfkcOracle()
    {
        QList<QByteArray> narrow, wide;
        for (char32_t c = 0xFF61; c <= 0xFF9D; ++c) {
            narrow << utf8Of(c);
            for (char32_t mark : {HalfVoicedMark, HalfSemiVoicedMark})
                if (WidePairOf(c, mark))
                    narrow << utf8Of(c) + utf8Of(mark);
        }
        wide << utf8Of(0x3000);
        for (char32_t c = 0xFF01; c <= 0xFF5E; ++c)
            wide << utf8Of(c);
        const QList<QByteArray> inputs = narrow + wide;
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"), QStringLiteral("import sys, unicodedata\n"
                                                      "for l in sys.stdin.buffer.read().decode('utf-8').split('\\n'):\n"
                                                      "    sys.stdout.buffer.write((unicodedata.normalize('NFKC', l) + '\\n').encode('utf-8'))\n")});
        QVERIFY(p.waitForStarted());
        p.write(inputs.join('\n'));
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QList<QByteArray> oracle = p.readAllStandardOutput().split('\n');
        oracle.removeLast();
        QCOMPARE(oracle.size(), inputs.size());
        QCOMPARE(narrow.size(), 0x9D - 0x61 + 1 + 28);
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const bool isNarrow = i < narrow.size();
            const ConvertedText r = isNarrow ? HanToZen(inputs[i], Unicode) : ZenToHan(inputs[i], Unicode);
            QCOMPARE(r.text, oracle[i]);
        }
    }
};

QUILLON_TEST(TestWidthKana)
#include "tst_width_kana.moc"
