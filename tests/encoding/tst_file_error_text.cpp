// Japanese reasons for real file failures; the system's English text only on a detail line.
#include "encoding/file_error_text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;

namespace {

// The message of a failed QFile::open, as the program would show it.
QString openFailure(const QString &path, QIODevice::OpenMode mode)
{
    QFile file(path);
    if (file.open(mode))
        return QStringLiteral("<opened>");
    return withFileErrorReason(QStringLiteral("開けません"), file);
}

} // namespace

class TestFileErrorText : public QObject {
    Q_OBJECT
private slots:
    void realFailuresGetJapaneseReasons_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing file") << QStringLiteral("nothing.html") << int(QIODevice::ReadOnly)
                                      << QStringLiteral("開けません（見つかりません）");
        QTest::newRow("folder written as a file") << QStringLiteral("folder") << int(QIODevice::WriteOnly)
                                                  << QStringLiteral("開けません（フォルダーです）");
        QTest::newRow("a file on the way") << QStringLiteral("plain.txt/inner.html") << int(QIODevice::ReadOnly)
                                           << QStringLiteral("開けません（途中にフォルダーでないものがあります）");
    }
    void realFailuresGetJapaneseReasons()
    {
        QFETCH(QString, relative);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        QFile plain(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QCOMPARE(openFailure(dir.filePath(relative), QIODevice::OpenMode(mode)), expected);
    }

    void fullDevice()
    {
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(full.write("x", 1), qint64(-1));
        QCOMPARE(withFileErrorReason(QStringLiteral("書けません"), full), QStringLiteral("書けません（空き容量が足りません）"));
    }

    // Root may open anything, so the refusal is met as nobody in a child.
    void permissionDenied()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret.html"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0600) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QByteArray got = quillon::test::runAsNobody([&] { return openFailure(path, QIODevice::ReadOnly).toUtf8(); });
        QCOMPARE(QString::fromUtf8(got), QStringLiteral("開けません（権限がありません）"));
    }

    void unknownReasonStaysOnADetailLine_data()
    {
        QTest::addColumn<QString>("systemText");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unmapped system text") << QStringLiteral("Link has been severed")
                                              << QStringLiteral("保存できません\n詳細: Link has been severed");
        QTest::newRow("no text at all") << QString() << QStringLiteral("保存できません");
    }
    void unknownReasonStaysOnADetailLine()
    {
        QFETCH(QString, systemText);
        QFETCH(QString, expected);
        QCOMPARE(withFileErrorReason(QStringLiteral("保存できません"), QFileDevice::WriteError, systemText), expected);
    }
};

QUILLON_TEST(TestFileErrorText)
#include "tst_file_error_text.moc"
