// The INI layer and the data-file codec.
#include "settings/data_file.h"
#include "settings/ini_file.h"

#include "encoding/cp932.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void namesIgnoreCaseValuesVerbatim()
    {
        const IniFile ini = IniFile::parse("[updUndoMax]\r\nposition=100\r\n[Txt]\nText= a = b ;c \"q\"\n");
        QCOMPARE(ini.value("UPDUNDOMAX", "Position"), QByteArray("100"));
        QCOMPARE(ini.value("txt", "TEXT"), QByteArray(" a = b ;c \"q\""));
        QVERIFY(ini.hasSection("TXT"));
        QVERIFY(!ini.hasKey("txt", "Checked"));
        QCOMPARE(ini.value("txt", "Checked", "7"), QByteArray("7"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("crlf") << QByteArray("[a]\r\nk=1\r\nj=2\r\n");
        QTest::newRow("lf") << QByteArray("[a]\nk=1\nj=2\n");
        QTest::newRow("cr") << QByteArray("[a]\rk=1\rj=2");
        QTest::newRow("mixed") << QByteArray("[a]\r\nk=1\rj=2\n");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        const IniFile ini = IniFile::parse(bytes);
        QCOMPARE(ini.keys("a"), (QList<QByteArray>{"k", "j"}));
        QCOMPARE(ini.value("a", "j"), QByteArray("2"));
        QCOMPARE(ini.serialize(), QByteArray("[a]\r\nk=1\r\nj=2\r\n"));
    }

    void firstOccurrenceWins()
    {
        IniFile ini = IniFile::parse("[A]\nk=1\nK=2\n[b]\nx=1\n[a]\nk=3\nm=4\n");
        QCOMPARE(ini.value("a", "k"), QByteArray("1"));
        QCOMPARE(ini.value("a", "m"), QByteArray("4")); // a repeated section adds its new keys
        QCOMPARE(ini.sections(), (QList<QByteArray>{"A", "b"}));
        QCOMPARE(ini.keys("a"), (QList<QByteArray>{"k", "m"}));
        ini.setValue("a", "K", "9");
        QCOMPARE(ini.value("a", "k"), QByteArray("9"));
        QVERIFY(ini.removeKey("a", "k")); // every copy goes, no older one resurfaces
        QVERIFY(!ini.hasKey("a", "k"));
        QVERIFY(ini.removeSection("A"));
        QVERIFY(!ini.hasSection("a"));
        QCOMPARE(ini.serialize(), QByteArray("[b]\r\nx=1\r\n"));
        QVERIFY(!ini.removeSection("a"));
    }

    void readModifyWriteChangesOnlyWhatWasSet()
    {
        const QByteArray before = "; comment\r\n[chkSusieInstallCheck]\r\n  Checked = 0\r\n"
                                  "stray line\r\n\r\n[txtHTMLLint]\r\nText=/opt/lint/\r\n";
        IniFile ini = IniFile::parse(before);
        QCOMPARE(ini.serialize(), before);
        QCOMPARE(ini.value("chkSusieInstallCheck", "checked"), QByteArray(" 0"));
        ini.setValue("chkSusieInstallCheck", "Checked", "1");
        ini.setValue("chkSusieInstallCheck", "New", "x");
        ini.setValue("added", "Text", "y");
        QCOMPARE(ini.serialize(),
                 QByteArray("; comment\r\n[chkSusieInstallCheck]\r\nChecked=1\r\nstray line\r\nNew=x\r\n\r\n"
                            "[txtHTMLLint]\r\nText=/opt/lint/\r\n[added]\r\nText=y\r\n"));
    }

    void separatorBytesSurvive()
    {
        IniFile ini;
        const QByteArray memo = "a\xFF" "b\xFE" "c\xFD";
        ini.setValue("memUseExt", "Lines.Text", memo);
        ini.setValue("mem", "Lines.Text", "x\r\ny\nz");
        const IniFile back = IniFile::parse(ini.serialize());
        QCOMPARE(back.value("memUseExt", "Lines.Text"), memo);
        QCOMPARE(back.value("mem", "Lines.Text"), QByteArray("x\xFFy\xFFz"));
    }

    void codecDecodes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("utf8");
        const QByteArray kanji = "\xE6\xBC\xA2\xE5\xAD\x97"; // 漢字
        const QByteArray kanjiSjis = *utf8ToCp932(kanji);
        const QByteArray kana = "\xEF\xBD\xB1";               // ｱ
        QTest::newRow("utf8") << QByteArray("[a]\r\nk=" + kanji + "\xFF" + kanji) << QByteArray("[a]\r\nk=" + kanji + "\xFF" + kanji);
        QTest::newRow("utf8 bom") << QByteArray("\xEF\xBB\xBF[a]") << QByteArray("[a]");
        QTest::newRow("cp932 with separators") << QByteArray("[a]\r\nk=" + kanjiSjis + "\xFE\xB1\xFF")
                                               << QByteArray("[a]\r\nk=" + kanji + "\xFE" + kana + "\xFF");
        // 0x5C is a backslash in CP932, never a yen sign.
        QTest::newRow("cp932 backslash") << QByteArray("\x95\x5C\\") << QByteArray("\xE8\xA1\xA8\\");
        QTest::newRow("broken cp932") << QByteArray("ok\x81\r\n" + kanjiSjis + "\xA0")
                                      << QByteArray("ok\xEF\xBF\xBD\r\n" + kanji + "\xEF\xBF\xBD");
    }
    void codecDecodes()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, utf8);
        QCOMPARE(decodeDataBytes(file), utf8);
    }

    void cutOnCharacterBoundary_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<int>("max");
        QTest::addColumn<QByteArray>("out");
        QTest::newRow("fits") << QByteArray("abc") << 3 << QByteArray("abc");
        QTest::newRow("ascii") << QByteArray("abcd") << 3 << QByteArray("abc");
        QTest::newRow("inside 3-byte") << QByteArray("a\xE6\xBC\xA2") << 3 << QByteArray("a");
        QTest::newRow("after 3-byte") << QByteArray("a\xE6\xBC\xA2z") << 4 << QByteArray("a\xE6\xBC\xA2");
        QTest::newRow("zero") << QByteArray("\xE6\xBC\xA2") << 0 << QByteArray();
    }
    void cutOnCharacterBoundary()
    {
        QFETCH(QByteArray, in);
        QFETCH(int, max);
        QFETCH(QByteArray, out);
        QCOMPARE(cutUtf8(in, max), out);
    }

    void filesAreReadDecodedAndWrittenAtomically()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("sub/setting.ini");
        std::optional<IniFile> missing = readIniFile(path);
        QVERIFY(missing && missing->isEmpty());

        QVERIFY(QDir().mkpath(dir.filePath("sub")));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[txtMail]\r\nText=" + *utf8ToCp932("\xE3\x81\x82") + "\r\n[keep]\r\nx=1");
        old.close();
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));

        QVERIFY(updateIniFile(path, [](IniFile &ini) { ini.setValue("chkSusieInstallCheck", "Checked", "1"); }));
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        QCOMPARE(now.readAll(), QByteArray("[txtMail]\r\nText=\xE3\x81\x82\r\n[keep]\r\nx=1\r\n"
                                           "[chkSusieInstallCheck]\r\nChecked=1\r\n"));
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther), QFile::ReadGroup);
        QCOMPARE(QDir(dir.filePath("sub")).entryList(QDir::Files), QStringList{"setting.ini"});
    }

    void failuresAreReportedAndWriteNothing()
    {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!readIniFile(dir.path(), &error));
        QVERIFY(!error.isEmpty());
        IoResult r = updateIniFile(dir.path(), [](IniFile &) { QFAIL("must not run"); });
        QVERIFY(!r && !r.error.isEmpty());

        // A parent that is a file: reported, and the file in the way is untouched.
        const QString blocker = dir.filePath("blocker");
        QVERIFY(writeDataFile(blocker, "x"));
        r = writeIniFile(blocker + "/a.ini", IniFile::parse("[a]\r\nk=1"));
        QVERIFY(!r && !r.error.isEmpty());
        QCOMPARE(*readDataFile(blocker), QByteArray("x"));
    }
};

QUILLON_TEST(TestIniFile)
#include "tst_ini_file.moc"
