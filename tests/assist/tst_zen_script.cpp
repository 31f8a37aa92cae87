// The script text handed to the outside Perl module: literals that the real perl reads back
// byte for byte, and the module's line ends made CR LF.
#include "assist/zen_script.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestZenScript : public QObject {
    Q_OBJECT
private slots:
    void literalsReachPerlUnchanged_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain") << QByteArray("ul>li*3") << QByteArray("ul>li*3");
        QTest::newRow("single quote") << QByteArray("p[title='x']") << QByteArray("p[title='x']");
        QTest::newRow("backslash") << QByteArray("a\\b") << QByteArray("a\\b");
        QTest::newRow("escaped quote stays two characters") << QByteArray("\\'") << QByteArray("\\'");
        QTest::newRow("trailing backslash") << QByteArray("end\\") << QByteArray("end\\");
        QTest::newRow("two backslashes") << QByteArray("\\\\") << QByteArray("\\\\");
        QTest::newRow("interpolation characters") << QByteArray("\"$x @y %z\" ${`id`}") << QByteArray("\"$x @y %z\" ${`id`}");
        QTest::newRow("Japanese") << QByteArray("p{日本語}") << QByteArray("p{日本語}");
        // perl reads a CR LF in its source as LF; the module's answer gets CR LF again.
        QTest::newRow("line break") << QByteArray("a\r\nb") << QByteArray("a\nb");
    }
    void literalsReachPerlUnchanged()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
        QVERIFY2(!perl.isEmpty(), "perl is needed");
        QProcess process;
        process.start(perl, {QStringLiteral("-e"), QString::fromUtf8("binmode STDOUT; print " + perlSingleQuoted(text))});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(process.readAllStandardOutput(), expected);
    }

    void scriptNamesBothLiterals()
    {
        const QByteArray script = zenScriptText("/run/o'x.txt", "a\\'b");
        QVERIFY(script.startsWith("use SSSCoding; $filename = '/run/o\\'x.txt';"));
        QVERIFY(script.contains("SSSCoding::expand('a\\\\\\'b')"));
    }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR") << QByteArray("a\rb") << QByteArray("a\r\nb");
        QTest::newRow("CR LF kept") << QByteArray("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("mixed run") << QByteArray("\r\r\n\n") << QByteArray("\r\n\r\n\r\n");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(withCrLfLineEnds(text), expected);
    }
};

QUILLON_TEST(TestZenScript)
#include "tst_zen_script.moc"
