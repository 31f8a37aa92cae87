// Relative links and path comparison.
#include "platform/path_services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "test_registry.h"

using namespace quillon;

class TestPathServices : public QObject {
    Q_OBJECT
private slots:
    void relativeLink_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("dotSlash");
        QTest::addColumn<QString>("expected");
        QTest::newRow("same folder") << "/site/index.html" << "/site/a.png" << false << "a.png";
        QTest::newRow("same folder with ./") << "/site/index.html" << "/site/a.png" << true << "./a.png";
        QTest::newRow("sub folder with ./") << "/site/index.html" << "/site/img/a.png" << true << "./img/a.png";
        QTest::newRow("climbing gets no ./") << "/site/doc/index.html" << "/site/img/a.png" << true << "../img/a.png";
        QTest::newRow("Japanese names") << "/サイト/目次.html" << "/サイト/画像/絵.png" << false << "画像/絵.png";
    }
    void relativeLink()
    {
        QFETCH(QString, document);
        QFETCH(QString, target);
        QFETCH(bool, dotSlash);
        QFETCH(QString, expected);
        QCOMPARE(PathServices::relativeLink(document, target, dotSlash), expected);
    }

    void resolveAndCompare()
    {
        QCOMPARE(PathServices::resolve("/site/doc", "../img/a.png"), QStringLiteral("/site/img/a.png"));
        QCOMPARE(PathServices::resolve("/site/doc", "/etc/x"), QStringLiteral("/etc/x"));
        QTemporaryDir dir;
        QFile file(dir.filePath("a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::link(dir.filePath("a.txt"), dir.filePath("link.txt")));
        QVERIFY(PathServices::samePath(dir.filePath("a.txt"), dir.filePath("link.txt")));
        QVERIFY(PathServices::samePath(dir.filePath("sub/../a.txt"), dir.filePath("a.txt")));
        QVERIFY(!PathServices::samePath(dir.filePath("a.txt"), dir.filePath("b.txt")));
    }
};

QUILLON_TEST(TestPathServices)
#include "tst_path_services.moc"
