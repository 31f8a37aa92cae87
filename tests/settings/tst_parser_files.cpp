// The colouring parsers' files and the Cancel snapshots.
#include "settings/data_file.h"
#include "settings/parser_files.h"
#include "settings/settings_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestParserFiles : public QObject {
    Q_OBJECT
private slots:
    void missingFilesAreWrittenFromDefaultsAndRoundTrip()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        for (ParserKind kind : AllParsers) {
            QString error;
            const ParserSettings p = loadParser(data, kind, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(p, defaultParser(kind));
            QVERIFY(QFile::exists(data + parserFileName(kind)));
            QCOMPARE(loadParser(data, kind), p);
        }
        QCOMPARE(tokenClassNames(ParserKind::Php).last(), QStringLiteral("PHPColor"));
        QVERIFY(tokenClassNames(ParserKind::Perl).contains(QStringLiteral("Pattern")));

        ParserSettings css = defaultParser(ParserKind::Css);
        css.find(QStringLiteral("Comment"))->colors = {Color{0x123456}, Color::none(), StyleItalic};
        css.reserveWords = {QStringLiteral("color"), QStringLiteral("背景")};
        QVERIFY(saveParser(data, css));
        QCOMPARE(loadParser(data, ParserKind::Css), css);
        const IniFile ini = *readIniFile(data + "cssfountain.ini");
        QVERIFY(ini.hasKey("cssf", "_c") && ini.hasKey("cssf", "_d0"));
        QCOMPARE(ini.value("cssf", "_d0")->size(), 64);
    }

    void writingThroughFindChangesOneCopyOnly()
    {
        const ParserSettings snapshot = defaultParser(ParserKind::Css);
        ParserSettings working = snapshot; // shares the list until written
        const QString name = working.classes.first().name;
        TokenClass *c = working.find(name);
        QVERIFY(c);
        c->name += QStringLiteral("x");
        QCOMPARE(snapshot.classes.first().name, name);
        QVERIFY(working.find(name + QStringLiteral("x")));
    }

    void shorterPayloadDropsStaleLines()
    {
        ParserSettings perl = defaultParser(ParserKind::Perl);
        for (int i = 0; i < 50; ++i)
            perl.reserveWords << QStringLiteral("word%1").arg(i);
        IniFile ini;
        writeParserIni(perl, ini);
        const int longCount = ini.value("pf", "_c")->toInt();
        writeParserIni(defaultParser(ParserKind::Perl), ini);
        const int shortCount = ini.value("pf", "_c")->toInt();
        QVERIFY(shortCount < longCount);
        QCOMPARE(ini.keys("pf").size(), shortCount + 1);
        QCOMPARE(std::get<ParserSettings>(readParserIni(ParserKind::Perl, ini)), defaultParser(ParserKind::Perl));
    }

    void damagedFilesGiveDefaults_data()
    {
        QTest::addColumn<QByteArray>("file");
        QFile old(QUILLON_FIXTURES "/settings/old_htmlfountain.ini");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QTest::newRow("old format") << old.readAll();
        QTest::newRow("bad hex") << QByteArray("[HTMLFountain]\r\nproperty_c=1\r\nproperty_d0=5175ZZ\r\n");
        QTest::newRow("line missing") << QByteArray("[HTMLFountain]\r\nproperty_c=2\r\nproperty_d0=5175\r\n");
        QTest::newRow("no count") << QByteArray("[HTMLFountain]\r\nproperty_d0=5175\r\n");
        QTest::newRow("bad class") << QByteArray("[HTMLFountain]\r\nproperty_c=1\r\nproperty_d0="
                                                 + QByteArray("QuillonParser 1\nClass=Tag\xFE" "clPuce\xFE" "clNone\xFE" "0").toHex() + "\r\n");
    }
    void damagedFilesGiveDefaults()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QVERIFY(writeDataFile(data + "htmlfountain.ini", file));
        QString error;
        QCOMPARE(loadParser(data, ParserKind::Html, &error), defaultParser(ParserKind::Html));
        QVERIFY(!error.isEmpty());
        error.clear();
        QCOMPARE(loadParser(data, ParserKind::Html, &error), defaultParser(ParserKind::Html));
        QVERIFY2(error.isEmpty(), "the damaged file is replaced by the defaults");
    }

    void htmlParserFollowsTheColourPage()
    {
        SettingValues v = SettingValues::defaults();
        v.setColor("Shape21", Color{0x111111});
        v.setColor("HTMLComment_c", Color{0x00FF00});
        v.setFontStyle("lblHTMLComment", StyleItalic);
        v.setText("memHTMLReserve", QStringLiteral("TODO\r\nFIXME"));
        ParserSettings p = htmlParserFromSettings(v);
        QCOMPARE(p.find(QStringLiteral("Text"))->colors.color, Color{0x111111});
        QCOMPARE(p.brackets.size(), 7);
        QCOMPARE(p.brackets[0], (BracketRange{QStringLiteral("<!--"), QStringLiteral("-->"), {Color{0x00FF00}, Color::none(), StyleItalic}}));
        QCOMPARE(p.brackets[6].left, QStringLiteral("<STYLE"));
        QCOMPARE(p.reserveWords, (QStringList{QStringLiteral("TODO"), QStringLiteral("FIXME")}));
        QCOMPARE(p.brackets[1].left, QStringLiteral("<IMG"));

        v.setColor("HTMLImg_c", Color::none());
        p = htmlParserFromSettings(v);
        QCOMPARE(p.brackets[1].left, QString(QChar(0xFFFE))); // switched off
        // A switched-off range survives the file.
        IniFile ini;
        writeParserIni(p, ini);
        QCOMPARE(std::get<ParserSettings>(readParserIni(ParserKind::Html, ini)), p);
    }

    void snapshotsRestoreCancelledChanges()
    {
        QTemporaryDir dir;
        const QString data = dir.path() + "/";
        QList<ParserSettings> before;
        for (ParserKind kind : AllParsers)
            before << defaultParser(kind);
        before[2].htmlInHereDocument = false;
        QVERIFY(writeSnapshots(data, before));
        QVERIFY(!QFile::exists(data + "_.ini"));
        for (const char *name : {"_cssf.ini", "_pf.ini", "_xf.ini", "_phpf.ini"})
            QVERIFY2(QFile::exists(data + name), name);
        QVERIFY(!readSnapshot(data, ParserKind::Html));
        QCOMPARE(*readSnapshot(data, ParserKind::Perl), before[2]);
        QVERIFY(writeDataFile(data + "_xf.ini", "[xf]\r\n_c=1\r\n_d0=00\r\n"));
        QVERIFY(!readSnapshot(data, ParserKind::Xml)); // damaged: the parser is left as it is
        QVERIFY(removeSnapshots(data));
        QVERIFY(!QFile::exists(data + "_pf.ini"));
    }
};

QUILLON_TEST(TestParserFiles)
#include "tst_parser_files.moc"
