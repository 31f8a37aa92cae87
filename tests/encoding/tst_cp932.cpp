// CP932 <-> UTF-8 and the UTF-8 validity check.
#include "encoding/cp932.h"
#include "encoding/cp932_tables.h"
#include "encoding/fast_paths.h"

#include <QtTest>

#include <iconv.h>

#include "test_registry.h"

using namespace quillon;

namespace {

// glibc iconv, the reference the tables are generated from.
std::optional<QByteArray> viaIconv(const char *to, const char *from, QByteArrayView in)
{
    iconv_t cd = iconv_open(to, from);
    QByteArray out(in.size() * 4 + 8, Qt::Uninitialized);
    char *src = const_cast<char *>(in.data());
    char *dst = out.data();
    size_t srcLeft = size_t(in.size()), dstLeft = size_t(out.size());
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != size_t(-1) && srcLeft == 0;
    iconv_close(cd);
    if (!ok)
        return std::nullopt;
    out.truncate(dst - out.data());
    return out;
}

} // namespace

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

    // Every single byte and every pair decodes exactly as iconv decodes it.
    void decodeTableMatchesIconv()
    {
        int defined = 0;
        for (int b = 0; b < 256; ++b) {
            const char one[1] = {char(b)};
            QCOMPARE(cp932ToUtf8(QByteArrayView(one, 1)), viaIconv("UTF-8", "CP932", QByteArrayView(one, 1)));
            for (int t = 0; t < 256; ++t) {
                const char two[2] = {char(b), char(t)};
                const auto ours = cp932ToUtf8(QByteArrayView(two, 2));
                QCOMPARE(ours, viaIconv("UTF-8", "CP932", QByteArrayView(two, 2)));
                defined += ours.has_value();
            }
        }
        QVERIFY(defined > 20000);
    }

    // Every BMP character encodes as iconv encodes it, except iconv's one-way fallbacks, which
    // are refused (they would read back as another character).
    void encodeTableMatchesIconv()
    {
        int oneWay = 0;
        for (char32_t u = 0; u < 0x10000; ++u) {
            if (u >= 0xD800 && u < 0xE000)
                continue;
            char buf[4];
            const QByteArrayView utf8(buf, appendUtf8(buf, u) - buf);
            const auto ours = utf8ToCp932(utf8);
            const auto theirs = viaIconv("CP932", "UTF-8", utf8);
            if (theirs && cp932ToUtf8(*theirs) == std::optional<QByteArray>(utf8.toByteArray())) {
                QCOMPARE(ours, theirs);
            } else {
                QVERIFY2(!ours, qPrintable(QString::number(uint(u), 16)));
                oneWay += theirs.has_value();
            }
        }
        QVERIFY(oneWay > 0); // U+00A5, U+203E, U+301C, ...
    }

    void jisRepertoire_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("sjis"); // empty: cannot be held
        QTest::newRow("kanji") << QByteArray("亜") << QByteArray("\x88\x9f");
        QTest::newRow("IBM taka to its NEC twin") << QByteArray("髙") << QByteArray("\xee\xe0");
        QTest::newRow("small roman one to its NEC twin") << QByteArray("ⅰ") << QByteArray("\xee\xef");
        QTest::newRow("NEC row 13 kept") << QByteArray("①") << QByteArray("\x87\x40");
        QTest::newRow("half-width kana kept") << QByteArray("ｱ") << QByteArray("\xb1");
        QTest::newRow("user-defined area refused") << QByteArray("\xee\x80\x80") << QByteArray();
        QTest::newRow("ESC refused") << QByteArray("\x1b") << QByteArray();
        QTest::newRow("wave dash 〜 is JIS 0x2141") << QByteArray("〜") << QByteArray("\x81\x60");
        QTest::newRow("fullwidth tilde ～ refused") << QByteArray("～") << QByteArray();
        QTest::newRow("minus − is JIS 0x215D") << QByteArray("−") << QByteArray("\x81\x7c");
        QTest::newRow("fullwidth hyphen-minus － refused") << QByteArray("－") << QByteArray();
        QTest::newRow("not sign ¬ is JIS 0x224C") << QByteArray("¬") << QByteArray("\x81\xca");
        QTest::newRow("fullwidth not sign ￢ refused") << QByteArray("￢") << QByteArray();
        QTest::newRow("U+0080, CP932's single byte 0x80, refused") << QByteArray("\xc2\x80") << QByteArray();
    }
    void jisRepertoire()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, sjis);
        const Cp932Encoded e = encodeUtf8ToCp932(utf8, Cp932Repertoire::JisX0208);
        QCOMPARE(e.ok(), !sjis.isEmpty());
        QCOMPARE(e.bytes.toHex(), sjis.toHex());
    }

    // EUC-JP against glibc's EUC-JP for every two-byte (JIS X 0208) and three-byte (JIS X 0212)
    // code: what glibc reads we read alike, and we write that character as that code. The codes
    // glibc refuses are the vendor rows and the user-defined area, which we read as CP932 has them.
    void eucJpMatchesIconv()
    {
        int checked = 0;
        for (int lead : {0, 0x8F}) {
            for (int j1 = 0xA1; j1 <= 0xFE; ++j1) {
                for (int j2 = 0xA1; j2 <= 0xFE; ++j2) {
                    QByteArray euc;
                    if (lead)
                        euc += char(lead);
                    euc += char(j1);
                    euc += char(j2);
                    const std::optional<QByteArray> ref = viaIconv("UTF-8", "EUC-JP", euc);
                    QByteArray ours;
                    const bool read = detail::eucToUtf8CrLf(euc, ours);
                    if (!ref) {
                        QVERIFY2(!read || (lead == 0 && (j1 == 0xAD || j1 >= 0xF5)), euc.toHex().constData());
                        continue;
                    }
                    QVERIFY2(read, euc.toHex().constData());
                    QCOMPARE(ours.toHex(), ref->toHex());
                    // Written back as the same code, unless glibc itself writes another one.
                    if (viaIconv("EUC-JP", "UTF-8", *ref) == std::optional<QByteArray>(euc)) {
                        const Cp932Encoded back = detail::encodeUtf8ToEucJp(*ref, UnmappablePolicy::Report, 0);
                        QCOMPARE(back.bytes.toHex(), euc.toHex());
                    }
                    ++checked;
                }
            }
        }
        QVERIFY(checked > 6800 + 6000);
    }

    void policies()
    {
        const QByteArray text("a한\xc3");
        const Cp932Encoded report = encodeUtf8ToCp932(text);
        QCOMPARE(report.unmappable.size(), 2);
        QVERIFY(report.bytes.isEmpty());
        QCOMPARE(report.unmappable.at(0), (Unmappable{1, 3, 0xD55C}));
        QCOMPARE(report.unmappable.at(1), (Unmappable{4, 1, Unmappable::MalformedUtf8}));
        QCOMPARE(encodeUtf8ToCp932(text, Cp932Repertoire::Cp932, UnmappablePolicy::CharacterReference).bytes, QByteArray("a&#54620;&#65533;"));
        QCOMPARE(encodeUtf8ToCp932(text, Cp932Repertoire::Cp932, UnmappablePolicy::QuestionMark).bytes, QByteArray("a??"));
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
