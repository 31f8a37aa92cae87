// DetectEncoding's verdicts, IsUtf8Text, DetectLineEnd and ConvertLineEnd.
#include "encoding/japanese_codes.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestDetection : public QObject {
    Q_OBJECT
private slots:
    void detectEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        const QByteArray ascii4096(5000, 'a');
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("ascii only") << QByteArray("<html>abc</html>\r\n") << 0;
        QTest::newRow("mark FF FE") << QByteArray("\xff\xfe\x41\x00") << 7;
        QTest::newRow("mark FF FE with junk after") << QByteArray("\xff\xfe\x82\xa0\x00\x00\x01") << 7;
        QTest::newRow("mark FE FF") << QByteArray("\xfe\xff\x00\x41") << 8;
        QTest::newRow("mark EF BB BF") << QByteArray("\xef\xbb\xbf" "abc") << 9;
        QTest::newRow("NUL in the pre-scan") << QByteArray("a\0b", 3) << 1;
        QTest::newRow("0x07 in the pre-scan") << QByteArray("a\x07" "b") << 1;
        QTest::newRow("0xFF in the pre-scan") << QByteArray("ab\xff" "cd") << 1;
        QTest::newRow("NUL as the last byte is not examined") << QByteArray("ab\0", 3) << 0;
        QTest::newRow("NUL after 4096 found by the main scan") << ascii4096 + QByteArray("\0b", 2) << 1;
        QTest::newRow("Shift-JIS before a late NUL wins") << QByteArray("ab\x82\xa0") + ascii4096 + QByteArray("\0b", 2) << 5;
        QTest::newRow("ESC $ B") << QByteArray("abc\x1b$B$\"\x1b(Bdef") << 2;
        QTest::newRow("ESC $ @") << QByteArray("abc\x1b$@$\"\x1b(Bdef") << 3;
        QTest::newRow("ESC ( B alone") << QByteArray("a\x1b(Bdef") << 0;
        QTest::newRow("ESC ( I: JIS half-width katakana") << QByteArray("a\x1b(I12\x1b(B") << 2;
        QTest::newRow("ESC ( I cut at the end") << QByteArray("a\x1b(") << 0;
        QTest::newRow("ESC $ cut at the end reads nothing past it") << QByteArray("\x1b$") << 0;
        QTest::newRow("ESC then end") << QByteArray("a\x1b" "b") << 0;
        QTest::newRow("ESC $ B after a decisive byte") << QByteArray("\x82\xa0\x1b$B") << 5;
        QTest::newRow("sjis hiragana") << QByteArray("\x82\xa0\x82\xa2") << 5;
        QTest::newRow("sjis lead 0x9F") << QByteArray("\x9f\x40") << 5;
        QTest::newRow("0x8E then 0x40") << QByteArray("\x8e\x40") << 5;
        QTest::newRow("0x8E then 0xE0") << QByteArray("\x8e\xe0") << 5;
        QTest::newRow("0x8E then kana (EUC kana)") << QByteArray("\x8e\xb1") << 6;
        QTest::newRow("half-width kana then ASCII") << QByteArray("\xb1\x41") << 5;
        QTest::newRow("two half-width kana") << QByteArray("\xb1\xb2") << 6;
        QTest::newRow("euc hiragana stays undecided") << QByteArray("\xa4\xa2\xa4\xa4") << 6;
        QTest::newRow("euc kanji C6 FC") << QByteArray("\xc6\xfc\xcb\xdc") << 4;
        QTest::newRow("kana then 0xF0") << QByteArray("\xb0\xf0") << 4;
        QTest::newRow("kana, 0xE0, then sjis trail 0x81") << QByteArray("\xb1\xe0\x81\x40") << 5;
        QTest::newRow("kana, 0xE0, then 0xFD") << QByteArray("\xb1\xe0\xfd") << 4;
        QTest::newRow("kana, 0xE0, then kana to the end") << QByteArray("\xb1\xe0\xa1\xa2") << 6;
        QTest::newRow("kana, 0xE0 at the end reads nothing past it") << QByteArray("\xb1\xe0") << 6;
        QTest::newRow("kana, 0xE0, control ends the inner loop") << QByteArray("\xb1\xe0\x20\x82\xa0") << 5;
        QTest::newRow("kana then 0xFF as the last byte decides nothing") << QByteArray("\xb1\xff") << 0;
        QTest::newRow("lead 0xF0") << QByteArray("\xf0\x40") << 4;
        QTest::newRow("lead 0xFE") << QByteArray("\xfe\x40") << 4;
        QTest::newRow("0xE0 then 0x40") << QByteArray("\xe0\x40") << 5;
        QTest::newRow("0xE0 then 0xFD") << QByteArray("\xe0\xfd") << 4;
        QTest::newRow("0xE0 then 0xA1") << QByteArray("\xe0\xa1") << 6;
        QTest::newRow("0x80 and 0xA0 decide nothing") << QByteArray("\x80\xa0" "ab") << 0;
        QTest::newRow("last byte is never a lead") << QByteArray("ab\x82") << 0;
        QTest::newRow("IBM extension first looks like EUC") << QByteArray("\xfb\xfc\x8b\xb4") << 4;
        // EUC-JP's JIS X 0212 characters: 0x8F and two bytes 0xA1-0xFE.
        QTest::newRow("euc JIS X 0212 alone is EUC, undecided") << QByteArray("a\x8f\xb0\xa1" "b") << 6;
        QTest::newRow("euc JIS X 0212 then kanji") << QByteArray("\x8f\xb0\xa1\xc6\xfc") << 4;
        QTest::newRow("euc JIS X 0212 with 0xFD decides") << QByteArray("\x8f\xfd\xa1\x82\xa0") << 4;
        QTest::newRow("euc JIS X 0212 inside a kana and 0xE0 run") << QByteArray("\xb0\xe0\x8f\xb0\xa1\xfe") << 4;
        QTest::newRow("sjis 0x8F kanji then ASCII") << QByteArray("\x8f\xa1" "a") << 5;
        QTest::newRow("sjis 0x8F kanji then hiragana") << QByteArray("\x8f\xa1\x82\xa0") << 5;
        QTest::newRow("sjis 0x8F kanji, kana, then hiragana") << QByteArray("\x8f\x9f\xb1\x82\xa0") << 5;
        QTest::newRow("sjis 0x8F kanji then 0xE0 kanji alone is undecided") << QByteArray("\x8f\xa1\xe0\x40") << 6;
        QTest::newRow("sjis 0x8F kanji, 0xE0 kanji, hiragana") << QByteArray("\x8f\xa1\xe0\x40\x82\xa0") << 5;
    }
    void detectEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QCOMPARE(DetectEncoding(bytes), code);
    }

    // The accessor yields 0 past the end: a view cut out of a larger buffer must give the
    // same verdict as a copy (nothing beyond the view is read).
    void detectEncodingReadsOnlyItsInput()
    {
        const QByteArray big("\xb1\xe0\x81\x40");
        QCOMPARE(DetectEncoding(QByteArrayView(big).first(2)), 6);
        QCOMPARE(DetectEncoding(QByteArrayView("\x1b$B", 3).first(2)), 0);
    }

    void isUtf8Text_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("ascii only") << QByteArray("abc") << false;
        QTest::newRow("japanese") << QByteArray("日本語") << true;
        QTest::newRow("with mark") << QByteArray("\xef\xbb\xbf日本語") << false;
        QTest::newRow("one invalid byte") << QByteArray("日本\x82\xa0語") << false;
        QTest::newRow("cut short at the end") << QByteArray("日本\xe8\xaa") << false;
        QTest::newRow("stops at NUL before any sequence") << QByteArray("a\0日本", 5) << false;
        QTest::newRow("bytes after NUL unchecked") << QByteArray("日\0\xff", 5) << true;
        QTest::newRow("four-byte sequence") << QByteArray("\xf0\x9f\x98\x80") << true;
        QTest::newRow("loose walk takes overlongs") << QByteArray("\xc0\xaf") << true;
        QTest::newRow("shift-jis") << QByteArray("\x82\xa0\x82\xa2") << false;
        QTest::newRow("long ascii then japanese") << QByteArray(100, 'x') + QByteArray("語") << true;
    }
    void isUtf8Text()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(IsUtf8Text(bytes), utf8);
    }

    void detectLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::newRow("none") << QByteArray("abc") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("CR LF") << QByteArray("a\r\nb\nc") << 1;
        QTest::newRow("CR") << QByteArray("a\rb\r\n") << 2;
        QTest::newRow("CR at the very end") << QByteArray("a\r") << 2;
        QTest::newRow("LF first, CR LF later") << QByteArray("a\nb\r\nc") << 3;
    }
    void detectLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QCOMPARE(DetectLineEnd(bytes), code);
    }

    void convertLineEnd_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("target");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("CRLF to LF") << QByteArray("a\r\nb\r\n") << 3 << QByteArray("a\nb\n");
        QTest::newRow("CRLF to CR") << QByteArray("a\r\nb\r\n") << 2 << QByteArray("a\rb\r");
        QTest::newRow("LF to CRLF") << QByteArray("a\nb\n") << 1 << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR to LF") << QByteArray("a\rb") << 3 << QByteArray("a\nb");
        QTest::newRow("same convention unchanged") << QByteArray("a\nb\r\n") << 3 << QByteArray("a\nb\r\n");
        QTest::newRow("no line end unchanged") << QByteArray("abc") << 1 << QByteArray("abc");
        QTest::newRow("lone CR stays when converting CRLF") << QByteArray("a\r\nb\rc") << 3 << QByteArray("a\nb\rc");
        QTest::newRow("mixed: first convention only") << QByteArray("a\nb\r\nc") << 1 << QByteArray("a\r\nb\r\r\nc");
    }
    void convertLineEnd()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, target);
        QFETCH(QByteArray, expected);
        QCOMPARE(ConvertLineEnd(text, target), expected);
    }

    void normalizeLineEnds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("already CRLF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
        QTest::newRow("mixed") << QByteArray("\na\r\nb\rc\n\r") << QByteArray("\r\na\r\nb\r\nc\r\n\r\n");
        QTest::newRow("long line") << QByteArray(40, 'x') + "\n" + QByteArray(17, 'y') << QByteArray(40, 'x') + "\r\n" + QByteArray(17, 'y');
    }
    void normalizeLineEnds()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(NormalizeLineEndsToCrLf(text), expected);
    }
};

QUILLON_TEST(TestDetection)
#include "tst_detection.moc"
