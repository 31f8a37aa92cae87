// LoadStringFromFile, LoadStringFromFileL and SaveStringToFile: messages and atomic writes.
#include "encoding/file_io.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/resource.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;
using quillon::test::readAll;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestFileIo : public QObject {
    Q_OBJECT
private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("limit"); // -1: the whole file
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("whole file") << QByteArray("abc\0def", 7) << qint64(-1) << QByteArray("abc\0def", 7);
        QTest::newRow("empty file") << QByteArray() << qint64(-1) << QByteArray();
        QTest::newRow("first n bytes") << QByteArray("abcdef") << qint64(3) << QByteArray("abc");
        QTest::newRow("n beyond the end") << QByteArray("ab") << qint64(10) << QByteArray("ab");
        QTest::newRow("n zero") << QByteArray("ab") << qint64(0) << QByteArray();
    }
    void load()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, limit);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("f.dat"));
        writeFile(path, content);
        const LoadResult r = limit < 0 ? LoadStringFromFile(path) : LoadStringFromFileL(path, limit);
        QCOMPARE(std::get<QByteArray>(r), expected);
    }

    void loadFailures()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("nothing.ini"));
        QCOMPARE(std::get<FileError>(LoadStringFromFile(missing)).message, missing + QStringLiteral("の情報の取得に失敗しました。"));
        QCOMPARE(std::get<FileError>(LoadStringFromFileL(missing, 4)).message, missing + QStringLiteral("の情報の取得に失敗しました。"));
        const auto folder = LoadStringFromFile(dir.path());
        QVERIFY(std::get<FileError>(folder).message.startsWith(dir.path() + QStringLiteral("を読み込めませんでした。")));
    }

    void saveCreatesFolders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a/b/c/setting.ini"));
        QVERIFY(!SaveStringToFile(path, QByteArray("x\0y", 3)));
        QCOMPARE(readAll(path), QByteArray("x\0y", 3));
        QVERIFY(!SaveStringToFile(path, QByteArray()));
        QCOMPARE(QFileInfo(path).size(), 0);
        QVERIFY(QFileInfo::exists(path));
    }

    void saveKeepsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.txt"));
        writeFile(path, "old");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        const QFileDevice::Permissions before = QFile::permissions(path);
        QVERIFY(!SaveStringToFile(path, "new"));
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(QFile::permissions(path), before);
        QVERIFY(!(before & QFileDevice::ReadOther));
    }

    void folderFailure()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("file"));
        writeFile(blocker, "x");
        const QString path = blocker + QStringLiteral("/sub/out.txt");
        const auto error = SaveStringToFile(path, "y");
        QVERIFY(error);
        QCOMPARE(error->message, QStringLiteral("ディレクトリ") + blocker + QStringLiteral("/subが作れません。"));
    }

    void openFailure()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("adir"));
        QVERIFY(QDir().mkpath(target));
        const auto error = SaveStringToFile(target, "y");
        QVERIFY(error);
        QVERIFY2(error->message.startsWith(target + QStringLiteral("を書き込み用に開けませんでした。")), qPrintable(error->message));
    }

    // A real write failure: the file-size limit stops the write; the old file stays as it was.
    void writeFailure()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.txt"));
        writeFile(path, "old contents");
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto error = SaveStringToFile(path, QByteArray(1 << 20, 'x'));
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(error);
        QVERIFY2(error->message.startsWith(path + QStringLiteral("に書き込めませんでした。")), qPrintable(error->message));
        QCOMPARE(readAll(path), QByteArray("old contents"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("big.txt")}); // no temporary left
    }

    // A real rename failure: the target is a mount point (a file bound over it), which rename refuses.
    void renameFailure()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to bind a file over the target");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.txt"));
        const QString bound = dir.filePath(QStringLiteral("bound.txt"));
        writeFile(path, "old");
        writeFile(bound, "bound");
        QCOMPARE(::mount(QFile::encodeName(bound).constData(), QFile::encodeName(path).constData(), nullptr, MS_BIND, nullptr), 0);
        auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(path).constData(), MNT_DETACH); });
        const auto error = SaveStringToFile(path, "new");
        QVERIFY(error);
        QVERIFY2(error->message.startsWith(path + QStringLiteral("の保存を完了できませんでした。")), qPrintable(error->message));
        QCOMPARE(readAll(path), QByteArray("bound"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("bound.txt"), QStringLiteral("r.txt")}));
    }
};

QUILLON_TEST(TestFileIo)
#include "tst_file_io.moc"
