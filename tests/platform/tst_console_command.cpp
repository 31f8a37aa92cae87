// The console command's kept answer and the terminal's arguments.
#include "platform/console_command.h"

#include <QProcess>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestConsoleCommand : public QObject {
    Q_OBJECT
private slots:
    void keptAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("kept");
        QTest::newRow("short stays") << QStringLiteral("make %F") << 255 << QStringLiteral("make %F");
        QTest::newRow("ASCII cut at the limit") << QString(300, u'a') << 255 << QString(255, u'a');
        // 254 ASCII bytes, then a three-byte character that would end at byte 257.
        QTest::newRow("cut before a character") << QString(254, u'a') + QStringLiteral("日本") << 255 << QString(254, u'a');
        QTest::newRow("character ending on the limit") << QString(252, u'a') + QStringLiteral("日本") << 255
                                                      << QString(252, u'a') + QStringLiteral("日");
        QTest::newRow("four-byte character") << QStringLiteral("ab𠀋") << 5 << QStringLiteral("ab");
    }

    void keptAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(int, max);
        QFETCH(QString, kept);
        const QString got = keptCommandAnswer(answer, max);
        QCOMPARE(got, kept);
        QVERIFY(got.toUtf8().size() <= max);
    }

    // The shell runs the arguments as given, whatever they hold, and then the user's shell.
    void shellRunsArgumentsAsGiven()
    {
        QStringList args = consoleArguments({QStringLiteral("printf"), QStringLiteral("[%s]"),
                                             QStringLiteral("a b'\"; $(echo x) `id`")});
        QCOMPARE(args.mid(0, 5), (QStringList{QStringLiteral("-e"), QStringLiteral("sh"), QStringLiteral("-c"),
                                              QStringLiteral("\"$@\"; exec \"${SHELL:-sh}\""), QStringLiteral("sh")}));
        // Run what the terminal would run, with "true" as the user's shell.
        QProcess sh;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SHELL"), QStringLiteral("true"));
        sh.setProcessEnvironment(env);
        sh.start(args[1], args.mid(2));
        QVERIFY(sh.waitForFinished(10000));
        QCOMPARE(sh.exitCode(), 0);
        QCOMPARE(sh.readAllStandardOutput(), QByteArray("[a b'\"; $(echo x) `id`]"));
    }
};

QUILLON_TEST(TestConsoleCommand)
#include "tst_console_command.moc"
