// What saving writes, read back by decoders that are not ours: glibc iconv and Python's codecs, run
// as programs. Also files written by those encoders, opened and saved back by us.
#include "encoding/text_codec.h"

#include <QProcess>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

namespace {

// One outside decoder: a program and its arguments; reads the file on stdin, writes UTF-8.
struct Decoder {
    QString name;
    QStringList argv;
};

Decoder iconvFrom(const char *encoding)
{
    return {QStringLiteral("iconv -f %1").arg(QLatin1String(encoding)),
            {QStringLiteral("iconv"), QStringLiteral("-f"), QLatin1String(encoding), QStringLiteral("-t"), QStringLiteral("UTF-8")}};
}

Decoder python(const char *codec)
{
    return {QStringLiteral("python3 %1").arg(QLatin1String(codec)),
            {QStringLiteral("python3"), QStringLiteral("-c"),
             QStringLiteral("import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode(sys.argv[1]).encode('utf-8'))"),
             QLatin1String(codec)}};
}

// The vendor rows (NEC row 13, the NEC-selected IBM extensions) sit at the same JIS codes as in
// CP932, so the standard JIS-to-Shift-JIS arithmetic followed by Python's cp932 reads them.
// form: "euc" or "jis". Handles ASCII and two-byte codes only, which is all the vendor rows hold.
Decoder pythonVendorRows(const char *form)
{
    static const QString script = QStringLiteral(R"(import sys
b = sys.stdin.buffer.read()
euc = sys.argv[1] == 'euc'
out = bytearray()
i = 0
kanji = False
while i < len(b):
    c = b[i]
    if not euc and c == 0x1b:
        kanji = b[i + 1] == 0x24
        i += 3
        continue
    if (euc and c < 0x80) or (not euc and not kanji):
        out.append(c)
        i += 1
        continue
    j1, j2 = c & 0x7f, b[i + 1] & 0x7f
    s1 = ((j1 + 1) >> 1) + (0x70 if j1 <= 0x5e else 0xb0)
    s2 = j2 + 0x7e if j1 % 2 == 0 else (j2 + 0x1f if j2 < 0x60 else j2 + 0x20)
    out += bytes([s1, s2])
    i += 2
sys.stdout.buffer.write(bytes(out).decode('cp932').encode('utf-8'))
)");
    return {QStringLiteral("JIS arithmetic + python3 cp932 (%1)").arg(QLatin1String(form)),
            {QStringLiteral("python3"), QStringLiteral("-c"), script, QLatin1String(form)}};
}

// stdout of the decoder, or an explanation of its failure.
std::variant<QByteArray, QString> decode(const Decoder &d, const QByteArray &bytes)
{
    QProcess p;
    p.start(d.argv.first(), d.argv.mid(1));
    if (!p.waitForStarted())
        return QStringLiteral("%1 did not start").arg(d.name);
    p.write(bytes);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(d.name, QString::fromLocal8Bit(p.readAllStandardError()));
    return p.readAllStandardOutput();
}

// The sample, in the editor's form (UTF-8, CR LF).
const QByteArray Ascii = "<a href=\"~user/\">C:\\dir\\file</a>\r\n";
const QByteArray Kana = "ひらがなとカタカナ。\r\n";
const QByteArray Kanji = "漢字の試験、東京都。\r\n";
const QByteArray HalfWidth = "ｱｲｳｶﾞﾊﾟｰ｡\r\n";
const QByteArray NecRow13 = "①⑳Ⅰ㍉㈱∮\r\n";
const QByteArray IbmExtensions = "纊髙ⅰ￤\r\n";
const QByteArray JisForms = "〜‖−¢£¬\r\n";   // JIS X 0208 as every JIS and EUC-JP reader maps it
const QByteArray Cp932Forms = "～∥－￠￡￢\r\n"; // the same six codes as CP932 maps them
const QByteArray JisX0212 = "丂纊é¦№\r\n";    // in JIS X 0212 (纊 and № also in CP932's vendor rows)

} // namespace

Q_DECLARE_METATYPE(Decoder)
Q_DECLARE_METATYPE(QList<Decoder>)

class TestOutsideDecoders : public QObject {
    Q_OBJECT
private slots:
    // For each save encoding, the bytes we write decode to the same text (or, where the encoding
    // has no such character, to the text named in the row) in every decoder listed.
    void savedTextReadsBack_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QList<Decoder>>("decoders");
        const QByteArray everything = Ascii + Kana + Kanji + HalfWidth + NecRow13 + IbmExtensions + JisForms + Cp932Forms + JisX0212;
        const QByteArray sjis = Ascii + Kana + Kanji + HalfWidth + NecRow13 + IbmExtensions + Cp932Forms;
        QTest::newRow("Shift-JIS") << 5 << sjis << sjis << QList<Decoder>{iconvFrom("CP932"), python("cp932")};

        const QByteArray euc = Ascii + Kana + Kanji + HalfWidth + JisForms + JisX0212;
        QTest::newRow("EUC-JP") << 4 << euc << euc << QList<Decoder>{iconvFrom("EUC-JP"), python("euc_jp")};
        // JIS X 0212 0x2237 is ～ in glibc, which we follow; Python's euc_jp reads it as ASCII "~".
        QTest::newRow("EUC-JP ～ as JIS X 0212") << 4 << QByteArray("～") << QByteArray("～") << QList<Decoder>{iconvFrom("EUC-JP")};
        // Vendor rows are outside JIS X 0208, so glibc's EUC-JP and Python's euc_jp refuse them.
        // NEC row 13 goes where CP932 has it (EUC-JP 0xAD), as eucJP-ms and Windows' EUC-JP do;
        // glibc's EUC-JP-MS and Python's euc_jis_2004 (JIS X 0213 put the same characters there) read it.
        QTest::newRow("EUC-JP NEC row 13") << 4 << NecRow13 << NecRow13
                                           << QList<Decoder>{iconvFrom("EUC-JP-MS"), python("euc_jis_2004"), pythonVendorRows("euc")};
        // An IBM extension that JIS X 0212 lacks goes to its NEC-selected twin, rows 89-92 (EUC-JP
        // 0xF9-0xFC), as Windows' EUC-JP and the EUC-JP decoder of web browsers read it.
        QTest::newRow("EUC-JP NEC-selected IBM rows") << 4 << QByteArray("髙ⅰ￤\r\n") << QByteArray("髙ⅰ￤\r\n")
                                                      << QList<Decoder>{pythonVendorRows("euc")};

        const QByteArray jis = Ascii + Kana + Kanji + JisForms + Ascii;
        QTest::newRow("ISO-2022-JP") << 2 << jis << jis << QList<Decoder>{iconvFrom("ISO-2022-JP"), python("iso2022_jp")};
        QTest::newRow("ISO-2022-JP ends in kanji") << 2 << QByteArray("a\\漢字") << QByteArray("a\\漢字")
                                                   << QList<Decoder>{iconvFrom("ISO-2022-JP"), python("iso2022_jp")};
        // ISO-2022-JP has no half-width katakana: they are written full-width, voiced marks merged.
        QTest::newRow("ISO-2022-JP half-width katakana") << 2 << HalfWidth << QByteArray("アイウガパー。\r\n")
                                                         << QList<Decoder>{iconvFrom("ISO-2022-JP"), python("iso2022_jp")};
        // The vendor rows under ESC $ B, as in Windows' ISO-2022-JP and the decoder of web browsers.
        QTest::newRow("ISO-2022-JP vendor rows") << 2 << QByteArray("①㈱髙ⅰ\r\n~") << QByteArray("①㈱髙ⅰ\r\n~")
                                                 << QList<Decoder>{pythonVendorRows("jis")};

        QTest::newRow("UTF-16LE") << 7 << everything << everything << QList<Decoder>{iconvFrom("UTF-16"), python("utf-16")};
        QTest::newRow("UTF-16BE") << 8 << everything << everything << QList<Decoder>{iconvFrom("UTF-16"), python("utf-16")};
        QTest::newRow("UTF-8 with mark") << 9 << everything << everything << QList<Decoder>{python("utf-8-sig")};
        QTest::newRow("UTF-8") << 10 << everything << everything << QList<Decoder>{iconvFrom("UTF-8"), python("utf-8")};
    }
    void savedTextReadsBack()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QFETCH(QList<Decoder>, decoders);
        const EncodedText e = EncodeAs(text, code);
        QVERIFY2(e.ok(), qPrintable(DescribeUnmappable(text, e.unmappable)));
        if (code == EncodingCode::Jis) { // back to ASCII with ESC ( B, and the text ends in ASCII
            QVERIFY(!e.bytes.contains("\x1b(J"));
            QCOMPARE(e.bytes.lastIndexOf('\x1b'), e.bytes.lastIndexOf("\x1b(B"));
        }
        for (const Decoder &d : decoders) {
            const auto out = decode(d, e.bytes);
            if (auto *error = std::get_if<QString>(&out))
                QFAIL(qPrintable(*error));
            QCOMPARE(QString::fromUtf8(std::get<QByteArray>(out)), QString::fromUtf8(expected));
        }
        // And we read back what we wrote.
        const DecodedText back = RecognizeAndDecode(e.bytes);
        QVERIFY(!back.raw);
        QCOMPARE(QString::fromUtf8(back.text), QString::fromUtf8(expected));
    }

    // What a target cannot hold as that very character is reported, never written as a lookalike.
    void refusedCharacters_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Shift-JIS: the JIS X 0208 forms") << 5 << JisForms << "〜‖−¢£¬";
        QTest::newRow("EUC-JP: CP932 forms outside JIS X 0212") << 4 << Cp932Forms << "∥－￠￡￢";
        QTest::newRow("ISO-2022-JP: CP932 forms and JIS X 0212") << 2 << Cp932Forms + JisX0212 << "～∥－￠￡￢丂é¦";
    }
    void refusedCharacters()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, text);
        QFETCH(QString, refused);
        const EncodedText e = EncodeAs(text, code);
        QString got;
        for (const Unmappable &u : e.unmappable)
            got += QString::fromUcs4(&u.codePoint, 1);
        QCOMPARE(got, refused);
        QVERIFY(e.bytes.isEmpty());
    }

    // Files written by outside encoders open as their text, and saving them back gives the same bytes.
    void outsideFilesOpenAndSaveBack_data()
    {
        QTest::addColumn<QStringList>("encoder");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("sameBytes");
        const QString py = QStringLiteral(
            "import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode('utf-8').encode(sys.argv[1]))");
        const QStringList iconvEuc{QStringLiteral("iconv"), QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("EUC-JP")};
        QTest::newRow("EUC-JP, JIS X 0212 only") << iconvEuc << QByteArray("<p>丂é¦</p>\r\n") << 6 << true;
        QTest::newRow("EUC-JP, JIS X 0212 among kanji") << iconvEuc << QByteArray("漢字の丂と～、ひらがな。\r\n") << 4 << true;
        QTest::newRow("EUC-JP, JIS X 0212 after half-width kana") << iconvEuc << QByteArray("ｱｲ丂漢字\r\n") << 4 << true;
        // ESC ( I: JIS X 0201 katakana. We write them full-width, so the bytes differ on saving.
        QTest::newRow("ISO-2022-JP with ESC ( I") << QStringList{QStringLiteral("python3"), QStringLiteral("-c"), py, QStringLiteral("iso2022_jp_ext")}
                                                  << QByteArray("漢ｱｲ12~\\\r\n") << 2 << false;
        QTest::newRow("ISO-2022-JP, half-width katakana only") << QStringList{QStringLiteral("python3"), QStringLiteral("-c"), py, QStringLiteral("iso2022_jp_ext")}
                                                               << QByteArray("a ｱｲ 12\r\n") << 2 << false;
    }
    void outsideFilesOpenAndSaveBack()
    {
        QFETCH(QStringList, encoder);
        QFETCH(QByteArray, text);
        QFETCH(int, code);
        QFETCH(bool, sameBytes);
        const auto file = decode({encoder.first(), encoder}, text); // the encoder, run the same way
        if (auto *error = std::get_if<QString>(&file))
            QFAIL(qPrintable(*error));
        const QByteArray bytes = std::get<QByteArray>(file);
        if (code == EncodingCode::Jis)
            QVERIFY(bytes.contains("\x1b(I"));
        else
            QVERIFY(bytes.contains('\x8f'));
        const DecodedText d = RecognizeAndDecode(bytes);
        QCOMPARE(d.encodingCode, code);
        QVERIFY(!d.raw);
        QCOMPARE(QString::fromUtf8(d.text), QString::fromUtf8(text));
        EncodingChoiceState choices;
        const EncodedText saved = EncodeForSave(d.text, {d.encodingCode, d.lineEndCode, d.raw}, choices);
        QVERIFY(saved.ok());
        if (sameBytes)
            QCOMPARE(saved.bytes.toHex(' '), bytes.toHex(' '));
    }
};

QUILLON_TEST(TestOutsideDecoders)
#include "tst_outside_decoders.moc"
