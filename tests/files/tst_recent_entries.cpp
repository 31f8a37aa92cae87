// What may enter the recent files, and the open dialog starting at the last file.
#include "app/document_shell.h"
#include "files/recent_files.h"
#include "settings/settings.h"

#include <QtTest>

#include "shell_fixture.h"
#include "test_registry.h"

using namespace quillon;
using namespace quillon::testing;

class TestRecentEntries : public QObject {
    Q_OBJECT
private slots:
    void recordedEntries_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("real file named with >>") << "/w/a >> b.html" << true;
        QTest::newRow("new document") << "Nontitle1 >> [ HTML ]" << false;
        QTest::newRow("line feed") << "/w/a\nb.html" << false;
        QTest::newRow("carriage return") << "/w/a\rb.html" << false;
        QTest::newRow("plain") << "/w/a.html" << true;
    }
    void recordedEntries()
    {
        QFETCH(QString, path);
        QFETCH(bool, recorded);
        const QStringList before{QStringLiteral("/w/old.html")};
        const QStringList expected = recorded ? QStringList{path, before.first()} : before;
        QCOMPARE(RecordRecent(before, path), expected);
    }

    void realFileWithArrowsIsAnOrdinaryEntry()
    {
        Shell s;
        const QString p = s.write(QStringLiteral("a >> b.html"), "<p>x</p>");
        s.shell->opener().FileOpen(p);
        QCOMPARE(s.docs().documents().size(), 1);
        QVERIFY(!s.docs().isNew(s.docs().activeDocument()));
        QCOMPARE(s.recent(), QStringList{p});
    }

    void openDialogStartsAtTheLastFile_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("chkLastFileDir on") << true;
        QTest::newRow("chkLastFileDir off") << false;
    }
    void openDialogStartsAtTheLastFile()
    {
        QFETCH(bool, on);
        Shell s([on](Settings &settings) { settings.chkLastFileDir = on; });
        const QString p = s.write(QStringLiteral("last.html"), "<p>x</p>");
        s.shell->opener().FileOpen(p);
        s.shell->recentMenu().recent(QStringLiteral("?"));
        QCOMPARE(s.files().hooks().openStart(), on ? p : QString());
    }
};

QUILLON_TEST(TestRecentEntries)
#include "tst_recent_entries.moc"
