// quillon-enc as a black box: detect names the fixtures' encodings, convert reproduces them.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "test_helpers.h"
#include "test_registry.h"

using quillon::test::readAll;

namespace {

const QString tool = QStringLiteral(QUILLON_BIN_DIR "/quillon-enc");
const QString fixtures = QStringLiteral(QUILLON_FIXTURES "/encoding/");

struct Run {
    int status;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

} // namespace

class TestTool : public QObject {
    Q_OBJECT
private slots:
    void detect_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("Shift-JIS") << "sjis_crlf.html" << "5\tSJIS\tCRLF";
        QTest::newRow("EUC-JP") << "eucjp_lf.html" << "4\tEUC\tLF";
        QTest::newRow("JIS") << "jis_crlf.html" << "2\tJIS\tCRLF";
        QTest::newRow("UTF-16 LE") << "utf16le_crlf.txt" << "7\tUni-LE\tCRLF";
        QTest::newRow("UTF-16 BE") << "utf16be_lf.txt" << "8\tUni-BE\tLF";
        QTest::newRow("UTF-8 with mark") << "utf8bom_cr.txt" << "9\t#UTF-8\tCR";
        QTest::newRow("UTF-8") << "utf8_lf.html" << "10\tUTF-8\tLF";
        QTest::newRow("ASCII") << "ascii_lf.txt" << "0\tSJIS\tLF";
        QTest::newRow("binary") << "binary.bin" << "1\tBinary\tCR\traw";
    }
    void detect()
    {
        QFETCH(QString, file);
        QFETCH(QString, line);
        const Run r = run({QStringLiteral("detect"), fixtures + file});
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.out), fixtures + file + u'\t' + line + u'\n');
    }

    // Each fixture converted to UTF-8 and back to its own encoding and line ends is the same file.
    void convertReproduces_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("eol");
        QTest::newRow("Shift-JIS") << "sjis_crlf.html" << "sjis" << "crlf";
        QTest::newRow("EUC-JP") << "eucjp_lf.html" << "euc" << "lf";
        QTest::newRow("UTF-16 LE") << "utf16le_crlf.txt" << "utf16le" << "crlf";
        QTest::newRow("UTF-16 BE") << "utf16be_lf.txt" << "8" << "lf";
        QTest::newRow("UTF-8 with mark") << "utf8bom_cr.txt" << "utf8bom" << "cr";
        QTest::newRow("UTF-8") << "utf8_lf.html" << "utf8" << "lf";
        QTest::newRow("binary") << "binary.bin" << "utf8" << "lf";
    }
    void convertReproduces()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(QString, eol);
        QTemporaryDir dir;
        const QString mid = dir.filePath(QStringLiteral("mid.txt"));
        const QString back = dir.filePath(QStringLiteral("back.txt"));
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("utf16be"), QStringLiteral("--eol"),
                      QStringLiteral("cr"), fixtures + file, mid})
                     .status,
                 0);
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("--to"), code, QStringLiteral("--eol"), eol, mid, back}).status, 0);
        QCOMPARE(readAll(back).toHex(), readAll(fixtures + file).toHex());
    }

    // JIS: ours writes ESC ( J and no closing escape, so compare through the editor's decoding.
    void convertJis()
    {
        QTemporaryDir dir;
        const QString jis = dir.filePath(QStringLiteral("out.jis"));
        const QString utf8 = dir.filePath(QStringLiteral("out.utf8"));
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("jis"), fixtures + QStringLiteral("utf8_lf.html"), jis}).status, 0);
        QCOMPARE(run({QStringLiteral("detect"), jis}).out, (jis + QStringLiteral("\t2\tJIS\tLF\n")).toUtf8());
        QCOMPARE(run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("utf8"), jis, utf8}).status, 0);
        QCOMPARE(readAll(utf8), readAll(fixtures + QStringLiteral("source.txt")));
    }

    void convertFailsOnUnmappable()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        const QString out = dir.filePath(QStringLiteral("out.txt"));
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("日本語と한국어\n");
        f.close();
        const Run r = run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("sjis"), in, out});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains("cannot be represented"), r.err.constData());
        QVERIFY(r.err.contains("U+D55C"));
        QVERIFY(!QFile::exists(out));
        const Run ncr = run({QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("sjis"), QStringLiteral("--ncr"), in, out});
        QCOMPARE(ncr.status, 0);
        QVERIFY(readAll(out).endsWith("&#54620;&#44397;&#50612;\n"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown encoding") << QStringList{"convert", "--to", "latin1", "a", "b"} << 2;
        QTest::newRow("missing output") << QStringList{"convert", "--to", "sjis", "a"} << 2;
        QTest::newRow("missing input file") << QStringList{"convert", "--to", "sjis", "/nonexistent/a", "/tmp/b"} << 1;
        QTest::newRow("detect missing file") << QStringList{"detect", "/nonexistent/a"} << 1;
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QCOMPARE(run(args).status, status);
    }
};

QUILLON_TEST(TestTool)
#include "tst_tool.moc"
