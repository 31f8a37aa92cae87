// The file boundary: RecognizeAndDecode, EncodeForSave, SaveCodeEx, round trips, labels.
#include "encoding/text_codec.h"
#include "encoding/unicode_forms.h"

#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(QUILLON_FIXTURES "/encoding/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// The fixtures' source text as the editor holds it: UTF-8 with CR LF.
QByteArray sourceText()
{
    return NormalizeLineEndsToCrLf(fixture("source.txt"));
}

EncodingChoiceState choice(SaveEncodingChoice enc, SaveLineEndChoice le = SaveLineEndChoice::AutoReturnCode)
{
    EncodingChoiceState s;
    s.saveEncoding = enc;
    s.saveLineEnd = le;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(SaveEncodingChoice)
Q_DECLARE_METATYPE(SaveLineEndChoice)
Q_DECLARE_METATYPE(DocumentCodes)

class TestCodec : public QObject {
    Q_OBJECT
private slots:
    // Real Japanese text made by iconv in each encoding (tests/fixtures/encoding/make_fixtures.sh).
    void openFixtures_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<QString>("message");
        QTest::newRow("Shift-JIS CRLF") << QByteArray("sjis_crlf.html") << 5 << 1 << "＊文字コードはShift-JIS（CRLF）と認識しました。";
        QTest::newRow("EUC-JP LF") << QByteArray("eucjp_lf.html") << 4 << 3 << "＊文字コードはEUC（LF）と認識しました。";
        QTest::newRow("JIS CRLF") << QByteArray("jis_crlf.html") << 2 << 1 << "＊文字コードはJIS（CRLF）と認識しました。";
        QTest::newRow("UTF-16 LE CRLF") << QByteArray("utf16le_crlf.txt") << 7 << 1 << "＊文字コードはUnicode16-LE（CRLF）と認識しました。";
        QTest::newRow("UTF-16 BE LF") << QByteArray("utf16be_lf.txt") << 8 << 3 << "＊文字コードはUnicode16-BE（LF）と認識しました。";
        QTest::newRow("UTF-8 with mark CR") << QByteArray("utf8bom_cr.txt") << 9 << 2 << "＊文字コードはUTF-8 <BOM付き>（CR）と認識しました。";
        QTest::newRow("UTF-8 LF") << QByteArray("utf8_lf.html") << 10 << 3 << "＊文字コードはUTF-8（LF）と認識しました。";
    }
    void openFixtures()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, code);
        QFETCH(int, lineEnd);
        QFETCH(QString, message);
        const DecodedText d = RecognizeAndDecode(fixture(file.constData()));
        QCOMPARE(d.encodingCode, code);
        QCOMPARE(d.lineEndCode, lineEnd);
        QVERIFY(!d.raw);
        QCOMPARE(d.statusMessage, message);
        QCOMPARE(QString::fromUtf8(d.text), QString::fromUtf8(sourceText()));
        QVERIFY(d.codeSound == (code != 5 && code != 0));
    }

    // Saving each opened fixture under actCS_FileOpen and actAutoReturnCode gives the file back.
    void saveFixturesUnchanged_data() { openFixtures_data(); }
    void saveFixturesUnchanged()
    {
        QFETCH(QByteArray, file);
        const QByteArray bytes = fixture(file.constData());
        const DecodedText d = RecognizeAndDecode(bytes);
        const EncodedText e = EncodeForSave(d.text, {d.encodingCode, d.lineEndCode, d.raw}, EncodingChoiceState{});
        QVERIFY(e.ok());
        if (d.encodingCode == EncodingCode::Jis) {
            // iconv closes with ESC ( B and before each line end; ours writes ESC ( J, no closing escape.
            QCOMPARE(RecognizeAndDecode(e.bytes).text, d.text);
        } else {
            QCOMPARE(e.bytes.toHex(), bytes.toHex());
        }
    }

    void edgeCases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty file") << QByteArray() << 0 << 0 << false << QByteArray();
        QTest::newRow("ascii only") << QByteArray("abc\ndef\n") << 0 << 3 << false << QByteArray("abc\r\ndef\r\n");
        QTest::newRow("half-width kana then ascii is Shift-JIS") << QByteArray("\xb1\x41") << 5 << 0 << false << QByteArray("ｱA");
        QTest::newRow("two half-width kana open as EUC") << QByteArray("\xb1\xb2") << 6 << 0 << false << QByteArray("渦");
        QTest::newRow("ESC $ B gives JIS") << QByteArray("a\x1b$B$\"\x1b(B\r\n") << 2 << 1 << false << QByteArray("aあ\r\n");
        QTest::newRow("ESC $ @ is not recognised") << QByteArray("a\x1b$@$\"\x1b(B\n") << 3 << 3 << true << QByteArray("a\x1b$@$\"\x1b(B\n");
        QTest::newRow("UTF-8 with one invalid byte falls back") << QByteArray("日本\xff語") << 1 << 0 << true << QByteArray("日本\xff語");
        QTest::newRow("UTF-8 with an invalid byte after a NUL is raw") << QByteArray("日本\0\xc0\xaf", 9) << 10 << 0 << true << QByteArray("日本\0\xc0\xaf", 9);
        QTest::newRow("FF FE with odd junk is code 7, raw") << QByteArray("\xff\xfe\x41") << 7 << 0 << true << QByteArray("\xff\xfe\x41");
        QTest::newRow("UTF-16 keeps U+0000") << QByteArray("\xff\xfe\x41\x00\x00\x00\x42\x00", 8) << 7 << 0 << false << QByteArray("A\0B", 3);
        QTest::newRow("UTF-16 BE surrogate pair") << QByteArray("\xfe\xff\xd8\x3d\xde\x00", 6) << 8 << 0 << false << QByteArray("\xf0\x9f\x98\x80");
        QTest::newRow("UTF-16 lone surrogate is raw") << QByteArray("\xff\xfe\x00\xd8\x41\x00", 6) << 7 << 0 << true << QByteArray("\xff\xfe\x00\xd8\x41\x00", 6);
        QTest::newRow("binary") << QByteArray("BIN\0\x01\r\0", 7) << 1 << 2 << true << QByteArray("BIN\0\x01\r\0", 7);
        QTest::newRow("Shift-JIS with a bad pair is raw") << QByteArray("\x82\xa0\x82\x20") << 5 << 0 << true << QByteArray("\x82\xa0\x82\x20");
        // DetectEncoding's verdict is kept: the file opens as EUC-JP (EE 9C after EucToSjis).
        QTest::newRow("IBM extension first is read as EUC") << QByteArray("\xfb\xfc\r\n") << 4 << 1 << false << *cp932ToUtf8("\xee\x9c\r\n");
        QTest::newRow("UTF-16 LE line ends are read from the units") << QByteArray("\xff\xfe\x41\x00\r\x00\n\x00", 8) << 7 << 1 << false << QByteArray("A\r\n");
        QTest::newRow("UTF-16 BE CR") << QByteArray("\xfe\xff\x00\x41\x00\r\x00\x42", 8) << 8 << 2 << false << QByteArray("A\r\nB");
        QTest::newRow("EUC kana") << QByteArray("\x8e\xb1\x8e\xb2") << 6 << 0 << false << QByteArray("ｱｲ");
        QByteArray at1024(1023, 'a');
        at1024 += "\r\nb";
        QTest::newRow("CR at byte 1024, LF at 1025 is CR") << at1024 << 0 << 2 << false << at1024;
        QByteArray sjisLate(5000, 'a');
        sjisLate += "\x82\xa0";
        QTest::newRow("Shift-JIS after 4096 bytes decodes from code 0") << sjisLate << 0 << 0 << false << QByteArray(5000, 'a') + "あ";
    }
    void edgeCases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(int, lineEnd);
        QFETCH(bool, raw);
        QFETCH(QByteArray, text);
        const DecodedText d = RecognizeAndDecode(bytes);
        QCOMPARE(d.encodingCode, code);
        QCOMPARE(d.lineEndCode, lineEnd);
        QCOMPARE(d.raw, raw);
        QCOMPARE(d.text.toHex(' '), text.toHex(' '));
        QCOMPARE(d.statusMessage, raw ? UnrecognisedMessage() : RecognitionMessage(code, lineEnd));
    }

    void autoRecognizeOff_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("raw");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("Shift-JIS decodes") << QByteArray("\x82\xa0\n") << false << QByteArray("あ\r\n");
        QTest::newRow("UTF-8 is not CP932: raw") << QByteArray("日本語") << true << QByteArray("日本語");
        QTest::newRow("UTF-16 is not detected") << QByteArray("\xff\xfe\x41\x00") << true << QByteArray("\xff\xfe\x41\x00");
    }
    void autoRecognizeOff()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, raw);
        QFETCH(QByteArray, text);
        const DecodedText d = RecognizeAndDecode(bytes, false);
        QCOMPARE(d.encodingCode, 0);
        QCOMPARE(d.lineEndCode, 0);
        QCOMPARE(d.raw, raw);
        QCOMPARE(d.text, text);
        QVERIFY(d.statusMessage.isEmpty());
    }

    // decode(encode(text)) == text for every target, with each line-end choice.
    void roundTrips_data()
    {
        QTest::addColumn<SaveEncodingChoice>("encoding");
        QTest::addColumn<SaveLineEndChoice>("lineEnd");
        QTest::addColumn<int>("recorded");
        const std::pair<const char *, SaveEncodingChoice> encodings[] = {
            {"Shift-JIS", SaveEncodingChoice::Sjis},     {"EUC-JP", SaveEncodingChoice::Euc},
            {"JIS", SaveEncodingChoice::Jis},            {"UTF-16 LE", SaveEncodingChoice::UniLE},
            {"UTF-16 BE", SaveEncodingChoice::UniBE},    {"UTF-8 with mark", SaveEncodingChoice::Utf8},
            {"UTF-8", SaveEncodingChoice::Utf8N},        {"default", SaveEncodingChoice::Default},
        };
        const int recorded[] = {0, 4, 2, 7, 8, 9, 10, 0};
        const std::pair<const char *, SaveLineEndChoice> lineEnds[] = {
            {"CRLF", SaveLineEndChoice::CrLf}, {"CR", SaveLineEndChoice::Cr}, {"LF", SaveLineEndChoice::Lf}};
        int k = 0;
        for (const auto &[en, e] : encodings) {
            for (const auto &[ln, l] : lineEnds)
                QTest::addRow("%s %s", en, ln) << e << l << recorded[k];
            ++k;
        }
    }
    void roundTrips()
    {
        QFETCH(SaveEncodingChoice, encoding);
        QFETCH(SaveLineEndChoice, lineEnd);
        QFETCH(int, recorded);
        QByteArray text = sourceText();
        text += "半角ｶﾀｶﾅ\r\n髙﨑①ⅰ∵\r\n";
        const EncodedText e = EncodeForSave(text, {5, 1, false}, choice(encoding, lineEnd));
        QVERIFY2(e.ok(), qPrintable(DescribeUnmappable(text, e.unmappable)));
        QCOMPARE(e.encodingCode, recorded);
        QCOMPARE(e.lineEndCode, int(lineEnd));
        QVERIFY(e.lineEndApplied);
        const DecodedText d = RecognizeAndDecode(e.bytes);
        QVERIFY(!d.raw);
        QCOMPARE(d.lineEndCode, int(lineEnd));
        QByteArray expected = text;
        if (encoding == SaveEncodingChoice::Jis) // half-width katakana become full width, by design
            expected.replace("半角ｶﾀｶﾅ", "半角カタカナ");
        QCOMPARE(QString::fromUtf8(d.text), QString::fromUtf8(expected));
        if (recorded == 4)
            QVERIFY(d.encodingCode == 4 || d.encodingCode == 6);
        else if (recorded == 0)
            QCOMPARE(d.encodingCode, 5);
        else
            QCOMPARE(d.encodingCode, recorded);
    }

    // A binary file with NUL bytes and lone CRs is byte-identical after open and save, whatever
    // the choice.
    void binaryRoundTrip_data()
    {
        QTest::addColumn<SaveEncodingChoice>("encoding");
        for (SaveEncodingChoice c : EncodingChoices::allSaveEncodings())
            QTest::newRow(qPrintable(EncodingChoices::actionName(c))) << c;
    }
    void binaryRoundTrip()
    {
        QFETCH(SaveEncodingChoice, encoding);
        const QByteArray bytes = fixture("binary.bin");
        const DecodedText d = RecognizeAndDecode(bytes);
        QVERIFY(d.raw);
        QCOMPARE(d.encodingCode, 1);
        QCOMPARE(d.text, bytes);
        const EncodedText e = EncodeForSave(d.text, {d.encodingCode, d.lineEndCode, d.raw}, choice(encoding, SaveLineEndChoice::Lf));
        QVERIFY(e.ok());
        QCOMPARE(e.bytes, bytes);
        QCOMPARE(e.encodingCode, 255);
        QVERIFY(!e.lineEndApplied);
    }

    // Fault mended: saving never re-detects. 髙 (an IBM extension, FB FC) first keeps Shift-JIS.
    void ibmExtensionFirstStaysShiftJis()
    {
        const QByteArray text("髙橋さん\r\n");
        const EncodedText e = EncodeForSave(text, {5, 1, false}, EncodingChoiceState{});
        QVERIFY(e.ok());
        QCOMPARE(e.bytes.toHex(' '), QByteArray("\xfb\xfc\x8b\xb4\x82\xb3\x82\xf1\r\n").toHex(' '));
        QCOMPARE(*cp932ToUtf8(e.bytes), text);
        // The same text to EUC-JP goes through its NEC-selected twin (EE E0) and reads back.
        const EncodedText euc = EncodeForSave(text, {5, 1, false}, choice(SaveEncodingChoice::Euc));
        QVERIFY(euc.ok());
        QCOMPARE(RecognizeAndDecode(euc.bytes).text, text);
    }

    // Fault mended: unmappable characters are reported, never dropped.
    void unmappableReported_data()
    {
        QTest::addColumn<SaveEncodingChoice>("encoding");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<qsizetype>>("offsets");
        QTest::newRow("hangul to Shift-JIS") << SaveEncodingChoice::Sjis << QByteArray("a한b") << QList<qsizetype>{1};
        QTest::newRow("emoji to EUC-JP") << SaveEncodingChoice::Euc << QByteArray("あ\xf0\x9f\x98\x80い") << QList<qsizetype>{3};
        QTest::newRow("two to JIS") << SaveEncodingChoice::Jis << QByteArray("한\r\n한") << QList<qsizetype>{0, 5};
        QTest::newRow("ESC to JIS") << SaveEncodingChoice::Jis << QByteArray("a\x1b" "b") << QList<qsizetype>{1};
        QTest::newRow("user-defined area to EUC") << SaveEncodingChoice::Euc << QByteArray("\xee\x80\x80") << QList<qsizetype>{0};
        QTest::newRow("wave dash to Shift-JIS (one-way in iconv)") << SaveEncodingChoice::Sjis << QByteArray("〜") << QList<qsizetype>{0};
        QTest::newRow("yen sign to Shift-JIS (one-way in iconv)") << SaveEncodingChoice::Sjis << QByteArray("¥") << QList<qsizetype>{0};
        QTest::newRow("malformed UTF-8 to UTF-8") << SaveEncodingChoice::Utf8N << QByteArray("a\xc3") << QList<qsizetype>{1};
        QTest::newRow("offsets count the editor text with line ends converted") << SaveEncodingChoice::Sjis << QByteArray("\r\n\r\n한") << QList<qsizetype>{4};
    }
    void unmappableReported()
    {
        QFETCH(SaveEncodingChoice, encoding);
        QFETCH(QByteArray, text);
        QFETCH(QList<qsizetype>, offsets);
        const EncodedText e = EncodeForSave(text, {0, 1, false}, choice(encoding, SaveLineEndChoice::Lf));
        QVERIFY(!e.ok());
        QVERIFY(e.bytes.isEmpty());
        QList<qsizetype> got;
        for (const Unmappable &u : e.unmappable)
            got << u.offset;
        QCOMPARE(got, offsets);
        QVERIFY(!DescribeUnmappable(text, e.unmappable).isEmpty());
    }

    void characterReferences()
    {
        const EncodedText e = EncodeForSave("a한b\r\n", {0, 1, false}, choice(SaveEncodingChoice::Sjis), UnmappablePolicy::CharacterReference);
        QCOMPARE(e.unmappable.size(), 1);
        QCOMPARE(e.bytes, QByteArray("a&#54620;b\r\n"));
        QCOMPARE(DescribeUnmappable("a한b\r\n", e.unmappable), QStringLiteral("1 行 2 桁: U+D55C 「한」"));
    }

    void saveChoices_data()
    {
        QTest::addColumn<DocumentCodes>("doc");
        QTest::addColumn<SaveEncodingChoice>("encoding");
        QTest::addColumn<SaveLineEndChoice>("lineEnd");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lineEndCode");
        QTest::addColumn<bool>("note");
        const auto A = SaveLineEndChoice::AutoReturnCode;
        QTest::newRow("new document, FileOpen, AutoReturnCode: Shift-JIS CRLF")
            << NewDocumentCodes(EncodingChoiceState{}) << SaveEncodingChoice::FileOpen << A << QByteArray("\x82\xa0\r\n") << 0 << 1 << true;
        QTest::newRow("default choice: Shift-JIS, no note") << DocumentCodes{10, 3, false} << SaveEncodingChoice::Default << A
                                                           << QByteArray("\x82\xa0\n") << 0 << 3 << false;
        QTest::newRow("FileOpen EUC undecided writes EUC") << DocumentCodes{6, 1, false} << SaveEncodingChoice::FileOpen << A
                                                          << QByteArray("\xa4\xa2\r\n") << 4 << 1 << true;
        QTest::newRow("FileOpen UTF-16 BE, CR") << DocumentCodes{8, 2, false} << SaveEncodingChoice::FileOpen << A
                                               << QByteArray("\xfe\xff\x30\x42\x00\x0d", 6) << 8 << 2 << true;
        QTest::newRow("FileOpen code 3 writes unchanged") << DocumentCodes{3, 3, false} << SaveEncodingChoice::FileOpen << SaveLineEndChoice::Cr
                                                         << QByteArray("あ\r\n") << 255 << 3 << true;
        QTest::newRow("explicit LF over a CRLF file") << DocumentCodes{5, 1, false} << SaveEncodingChoice::Utf8 << SaveLineEndChoice::Lf
                                                     << QByteArray("\xef\xbb\xbfあ\n") << 9 << 3 << true;
        QTest::newRow("auto line end with code 0 keeps CRLF") << DocumentCodes{0, 0, false} << SaveEncodingChoice::Utf8N << A
                                                             << QByteArray("あ\r\n") << 10 << 0 << true;
    }
    void saveChoices()
    {
        QFETCH(DocumentCodes, doc);
        QFETCH(SaveEncodingChoice, encoding);
        QFETCH(SaveLineEndChoice, lineEnd);
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        QFETCH(int, lineEndCode);
        QFETCH(bool, note);
        const EncodedText e = EncodeForSave("あ\r\n", doc, choice(encoding, lineEnd));
        QVERIFY(e.ok());
        QCOMPARE(e.bytes.toHex(' '), bytes.toHex(' '));
        QCOMPARE(e.encodingCode, code);
        QCOMPARE(e.lineEndCode, lineEndCode);
        QCOMPARE(e.statusMessage, note ? QStringLiteral("文字コードを解析してセーブします。") : QString());
    }

    // A file whose first line end is LF and later ones CR LF: code 3, and saving converts to LF.
    void mixedLineEnds()
    {
        const DecodedText d = RecognizeAndDecode("a\nb\r\nc\n");
        QCOMPARE(d.lineEndCode, 3);
        QCOMPARE(d.text, QByteArray("a\r\nb\r\nc\r\n"));
        const EncodedText e = EncodeForSave(d.text, {d.encodingCode, d.lineEndCode, d.raw}, EncodingChoiceState{});
        QCOMPARE(e.bytes, QByteArray("a\nb\nc\n"));
    }

    void newDocumentCodes_data()
    {
        QTest::addColumn<SaveEncodingChoice>("encoding");
        QTest::addColumn<SaveLineEndChoice>("lineEnd");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lineEndCode");
        QTest::newRow("Default") << SaveEncodingChoice::Default << SaveLineEndChoice::AutoReturnCode << 0 << 1;
        QTest::newRow("FileOpen") << SaveEncodingChoice::FileOpen << SaveLineEndChoice::CrLf << 0 << 1;
        QTest::newRow("SJIS CR") << SaveEncodingChoice::Sjis << SaveLineEndChoice::Cr << 0 << 2;
        QTest::newRow("JIS LF") << SaveEncodingChoice::Jis << SaveLineEndChoice::Lf << 2 << 3;
        QTest::newRow("EUC") << SaveEncodingChoice::Euc << SaveLineEndChoice::AutoReturnCode << 4 << 1;
        QTest::newRow("UniLE") << SaveEncodingChoice::UniLE << SaveLineEndChoice::AutoReturnCode << 7 << 1;
        QTest::newRow("UniBE") << SaveEncodingChoice::UniBE << SaveLineEndChoice::AutoReturnCode << 8 << 1;
        QTest::newRow("UTF8") << SaveEncodingChoice::Utf8 << SaveLineEndChoice::AutoReturnCode << 9 << 1;
        QTest::newRow("UTF8N") << SaveEncodingChoice::Utf8N << SaveLineEndChoice::AutoReturnCode << 10 << 1;
    }
    void newDocumentCodes()
    {
        QFETCH(SaveEncodingChoice, encoding);
        QFETCH(SaveLineEndChoice, lineEnd);
        QFETCH(int, code);
        QFETCH(int, lineEndCode);
        const DocumentCodes d = NewDocumentCodes(choice(encoding, lineEnd));
        QCOMPARE(d.encodingCode, code);
        QCOMPARE(d.lineEndCode, lineEndCode);
        QVERIFY(!d.raw);
    }

    void labels_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("charset");
        QTest::newRow("0") << 0 << "SJIS" << "Shift_JIS";
        QTest::newRow("1") << 1 << "Binary" << "Shift_JIS";
        QTest::newRow("2") << 2 << "JIS" << "ISO-2022-JP";
        QTest::newRow("3") << 3 << "Binary" << "Shift_JIS";
        QTest::newRow("4") << 4 << "EUC" << "EUC-JP";
        QTest::newRow("5") << 5 << "SJIS" << "Shift_JIS";
        QTest::newRow("6") << 6 << "EUC" << "EUC-JP";
        QTest::newRow("7") << 7 << "Uni-LE" << "UTF-16";
        QTest::newRow("8") << 8 << "Uni-BE" << "UTF-16";
        QTest::newRow("9") << 9 << "#UTF-8" << "UTF-8";
        QTest::newRow("10") << 10 << "UTF-8" << "UTF-8";
        QTest::newRow("255") << 255 << "Binary" << "Shift_JIS";
    }
    void labels()
    {
        QFETCH(int, code);
        QFETCH(QString, label);
        QFETCH(QString, charset);
        QCOMPARE(EncodingLabel(code), label);
        QCOMPARE(CharsetName(code), charset);
    }

    void lineEndLabels()
    {
        QCOMPARE(LineEndLabel(0), QStringLiteral("CRLF"));
        QCOMPARE(LineEndLabel(1), QStringLiteral("CRLF"));
        QCOMPARE(LineEndLabel(2), QStringLiteral("CR"));
        QCOMPARE(LineEndLabel(3), QStringLiteral("LF"));
        QCOMPARE(RecognitionMessage(0, 0), QStringLiteral("＊文字コードはShift-JIS（）と認識しました。"));
        QCOMPARE(RecognitionMessage(6, 2), QStringLiteral("＊文字コードはEUC（CR）と認識しました。"));
        QCOMPARE(RecognitionMessage(1, 1), QStringLiteral("＊文字コードを認識できませんでした。そのまま開きます。"));
    }

    void saveCodeEx_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<SaveLineEndChoice>("lineEnd");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("Shift-JIS, CRLF choice keeps") << 5 << SaveLineEndChoice::CrLf << QByteArray("\x82\xa0\r\n");
        QTest::newRow("JIS, LF") << 2 << SaveLineEndChoice::Lf << QByteArray("\x1b$B$\"\x1b(B\n");
        QTest::newRow("EUC undecided, CR") << 6 << SaveLineEndChoice::Cr << QByteArray("\xa4\xa2\r");
        QTest::newRow("UTF-16 LE, auto keeps") << 7 << SaveLineEndChoice::AutoReturnCode << QByteArray("\xff\xfe\x42\x30\r\0\n\0", 8);
        QTest::newRow("UTF-8, LF") << 10 << SaveLineEndChoice::Lf << QByteArray("あ\n");
        QTest::newRow("binary document: unchanged") << 1 << SaveLineEndChoice::Lf << QByteArray("あ\r\n");
    }
    void saveCodeEx()
    {
        QFETCH(int, code);
        QFETCH(SaveLineEndChoice, lineEnd);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/preview.html"));
        const SaveOutcome outcome = SaveCodeEx(path, "あ\r\n", code, lineEnd);
        QVERIFY(outcome.ok());
        QCOMPARE(std::get<QByteArray>(LoadStringFromFile(path)).toHex(' '), bytes.toHex(' '));
    }

    void saveCodeExReportsUnmappable()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.css"));
        const SaveOutcome outcome = SaveCodeEx(path, "한", 5, SaveLineEndChoice::AutoReturnCode);
        QVERIFY(!outcome.ok());
        QCOMPARE(outcome.unmappable.size(), 1);
        QVERIFY(!QFile::exists(path));
    }

    void utf16Files()
    {
        QTemporaryDir dir;
        const QString le = dir.filePath(QStringLiteral("le.txt")), be = dir.filePath(QStringLiteral("be.txt"));
        QVERIFY(!WriteUtf16LeFile(le, QByteArray("あ\0\r\n", 6)));
        QVERIFY(!WriteUtf16BeFile(be, "あ\n"));
        QCOMPARE(std::get<QByteArray>(LoadStringFromFile(le)), QByteArray("\xff\xfe\x42\x30\0\0\r\0\n\0", 10));
        QCOMPARE(std::get<QByteArray>(LoadStringFromFile(be)), QByteArray("\xfe\xff\x30\x42\0\n", 6));
        QCOMPARE(std::get<QByteArray>(ReadUtf16LeFile(le)), QByteArray("あ\0\r\n", 6));
        QCOMPARE(std::get<QByteArray>(ReadUtf16BeFile(be)), QByteArray("あ\r\n"));
        QVERIFY(std::holds_alternative<FileError>(ReadUtf16BeFile(le + QStringLiteral(".missing"))));
        QVERIFY(WriteUtf16LeFile(le, "\xc3"));
    }

    void decodeFile()
    {
        const auto missing = RecognizeAndDecodeFile(QStringLiteral("/nonexistent/a.html"));
        QCOMPARE(std::get<FileError>(missing).message, QStringLiteral("/nonexistent/a.htmlの情報の取得に失敗しました。"));
        const auto ok = RecognizeAndDecodeFile(QStringLiteral(QUILLON_FIXTURES "/encoding/sjis_crlf.html"));
        QCOMPARE(std::get<DecodedText>(ok).encodingCode, 5);
    }
};

QUILLON_TEST(TestCodec)
#include "tst_codec.moc"
