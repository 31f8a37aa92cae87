// The command-line file rule and the splitting of user command templates.
#include "platform/command_line.h"

#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void commandLineFiles_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("files");

        const QString cur = QStringLiteral("/home/u/site/");
        QTest::newRow("no arguments") << QStringList{} << cur << QStringList{};
        QTest::newRow("five open all in order")
            << QStringList{"e.html", "/a.html", "c.html", "b.html", "d.html"} << cur
            << QStringList{"/home/u/site/e.html", "/a.html", "/home/u/site/c.html", "/home/u/site/b.html",
                           "/home/u/site/d.html"};
        QTest::newRow("six open nothing")
            << QStringList{"1", "2", "3", "4", "5", "6"} << cur << QStringList{};
        QTest::newRow("absolute kept") << QStringList{"/srv/x.html"} << cur << QStringList{"/srv/x.html"};
        QTest::newRow("relative prefixed") << QStringList{"x.html"} << cur << QStringList{"/home/u/site/x.html"};
        QTest::newRow("short relative prefixed") << QStringList{"x"} << cur << QStringList{"/home/u/site/x"};
        QTest::newRow("sub folder") << QStringList{"css/a.css"} << cur << QStringList{"/home/u/site/css/a.css"};
        QTest::newRow("drive-like forms are relative")
            << QStringList{"C:x.html", "C:\\x.html"} << cur
            << QStringList{"/home/u/site/C:x.html", "/home/u/site/C:\\x.html"};
        QTest::newRow("dot and dot-dot cleaned")
            << QStringList{"./a/../b.html", "/srv//x/./y.html", "../up.html"} << cur
            << QStringList{"/home/u/site/b.html", "/srv/x/y.html", "/home/u/up.html"};
        QTest::newRow("current folder without slash") << QStringList{"x.html"} << QStringLiteral("/home/u")
                                                      << QStringList{"/home/u/x.html"};
        QTest::newRow("japanese name") << QStringList{"日本語.html"} << cur << QStringList{"/home/u/site/日本語.html"};
    }

    void commandLineFiles()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, current);
        QFETCH(QStringList, files);
        QCOMPARE(quillon::commandLineFiles(args, current), files);
    }

    void expandCommandTemplate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");

        QTest::newRow("blanks separate") << "perl  -c\t%f" << QStringList{"perl", "-c", "/d/my file.pl"};
        QTest::newRow("double quotes group") << "\"/opt/my tool/run\" \"%f\""
                                             << QStringList{"/opt/my tool/run", "/d/my file.pl"};
        QTest::newRow("single quotes literal") << "sh '-x \\ \"' %f" << QStringList{"sh", "-x \\ \"", "/d/my file.pl"};
        QTest::newRow("escapes") << "a\\ b \"c\\\"d\\\\\" e\\\\" << QStringList{"a b", "c\"d\\", "e\\"};
        QTest::newRow("empty quoted argument kept") << "prog \"\" ''" << QStringList{"prog", "", ""};
        QTest::newRow("placeholder inside an argument") << "--file=%f,%d" << QStringList{"--file=/d/my file.pl,/d"};
        QTest::newRow("value with shell syntax stays one argument")
            << "echo %q" << QStringList{"echo", "a; rm -rf ~ $(id) `id` \"b\" 'c'"};
        QTest::newRow("value is not expanded again") << "%v" << QStringList{"%f"};
        QTest::newRow("longest placeholder wins") << "%FILE% %F" << QStringList{"LONG", "/d/my file.pl"};
        QTest::newRow("unknown placeholder kept") << "%z" << QStringList{"%z"};
        QTest::newRow("empty template") << "   " << QStringList{};
    }

    void expandCommandTemplate()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        const QHash<QString, QString> values{
            {"%f", "/d/my file.pl"}, {"%F", "/d/my file.pl"}, {"%FILE%", "LONG"}, {"%d", "/d"},
            {"%q", "a; rm -rf ~ $(id) `id` \"b\" 'c'"}, {"%v", "%f"}};
        QStringList got;
        QString error;
        QVERIFY2(quillon::expandCommandTemplate(text, values, &got, &error), qPrintable(error));
        QCOMPARE(got, args);
    }

    void malformedTemplatesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("unterminated double quote") << "perl \"-c %f";
        QTest::newRow("unterminated single quote") << "perl '-c";
        QTest::newRow("trailing backslash") << "perl \\";
    }

    void malformedTemplatesAreRefused()
    {
        QFETCH(QString, text);
        QStringList args{QStringLiteral("untouched")};
        QString error;
        QVERIFY(!splitCommandTemplate(text, &args, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(args, QStringList{QStringLiteral("untouched")});
    }
};

QUILLON_TEST(TestCommandLine)
#include "tst_command_line.moc"
