// Decoding piece by piece into a receiver gives exactly what whole decoding gives (text, codes,
// raw mark, messages), whatever the piece size, and tells the exact size before the first piece.
#include "encoding/piecewise_decode.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// Mixed line ends, half-width kana, a character outside JIS X 0208 and a NUL.
const QByteArray Sample = QByteArray("<p>日本語ｶﾀｶﾅ</p>\r\n漢字\nline\r<br>\r\n表示ソ\\①\r\n", -1) + QByteArray("x\0y\r\n", 5);

QByteArray encoded(int code, const QByteArray &text = Sample)
{
    return EncodeAs(text, code, UnmappablePolicy::QuestionMark).bytes;
}

} // namespace

class TestPiecewiseDecode : public QObject {
    Q_OBJECT
private slots:
    void sameAsWholeDecoding_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("autoRecognize");
        QTest::newRow("Shift-JIS") << encoded(EncodingCode::Sjis) << true;
        QTest::newRow("Shift-JIS, CR LF split by a piece end") << QByteArray("ab\r\ncd\r\n\r\n\x93\xfa\r") << true;
        QTest::newRow("Shift-JIS, broken: raw") << QByteArray("\x93\xfa\x96{\x8c\xea\x93\r\n\x81", -1) << true;
        QTest::newRow("EUC-JP") << encoded(EncodingCode::Euc) << true;
        QTest::newRow("EUC-JP with JIS X 0212") << QByteArray("\xc6\xfc\xcb\xdc \x8f\xb0\xa1 \x8e\xb6\r\n\xa4\xa2") << true;
        QTest::newRow("JIS") << encoded(EncodingCode::Jis) << true;
        QTest::newRow("UTF-16LE") << encoded(EncodingCode::Utf16Le, Sample + "𠮷\r") << true;
        QTest::newRow("UTF-16BE") << encoded(EncodingCode::Utf16Be, Sample + "𠮷\n") << true;
        QTest::newRow("UTF-16LE, odd length") << encoded(EncodingCode::Utf16Le) + "x" << true;
        QTest::newRow("UTF-8") << encoded(EncodingCode::Utf8) << true;
        QTest::newRow("UTF-8 with its mark, lone LF and CR") << QByteArray("\xEF\xBB\xBF日本\nA\rB\r\n語") << true;
        QTest::newRow("UTF-8, broken: raw") << QByteArray("日本語\xE6\xBC x\r\n日本語") << true;
        QTest::newRow("recognition off, Shift-JIS") << encoded(EncodingCode::Sjis) << false;
        QTest::newRow("recognition off, broken") << QByteArray("ab\x81") << false;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void sameAsWholeDecoding()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, autoRecognize);
        const DecodedText whole = RecognizeAndDecode(file, autoRecognize);
        for (const qsizetype pieceBytes : {1, 2, 3, 5, 64, 1 << 20}) {
            const QByteArray context = "piece size " + QByteArray::number(pieceBytes);
            QByteArray text;
            qsizetype reserved = -1;
            int reserves = 0;
            qsizetype consumed = 0;
            const DecodedText pieces = RecognizeAndDecodeInto(
                file, autoRecognize,
                {[&](qsizetype size) { reserved = size, ++reserves; },
                 [&](QByteArrayView piece) {
                     QVERIFY(reserves == 1);
                     text += piece;
                 },
                 [&](qsizetype offset) { consumed = std::max(consumed, offset); }},
                pieceBytes);
            QVERIFY2(text == whole.text, context);
            QVERIFY2(reserves == 1 && reserved == text.size(), context);
            QVERIFY2(pieces.text.isEmpty(), context);
            QVERIFY2(pieces.encodingCode == whole.encodingCode && pieces.lineEndCode == whole.lineEndCode, context);
            QVERIFY2(pieces.raw == whole.raw && pieces.codeSound == whole.codeSound, context);
            QVERIFY2(pieces.statusMessage == whole.statusMessage, context);
            QVERIFY2(consumed <= file.size(), context);
        }
    }
};

QUILLON_TEST(TestPiecewiseDecode)
#include "tst_piecewise_decode.moc"
