// Loading and saving name the reason of a failure in Japanese, never in the system's English.
#include "encoding/file_io.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;

class TestFileErrorMessages : public QObject {
    Q_OBJECT
private slots:
    void folderInPlaceOfAFile()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(std::get<FileError>(LoadStringFromFile(folder)).message,
                 folder + QStringLiteral("を読み込めませんでした。（フォルダーです）"));
        QCOMPARE(SaveStringToFile(folder, "x")->message,
                 folder + QStringLiteral("を書き込み用に開けませんでした。（フォルダーです）"));
    }

    // Saving into a folder that belongs to someone else, as nobody in a child (root may write anywhere).
    void saveWithoutPermission()
    {
        QTemporaryDir dir;
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        const QString path = dir.filePath(QStringLiteral("page.html"));
        const QByteArray got = quillon::test::runAsNobody([&] {
            const auto error = SaveStringToFile(path, "x");
            return error ? error->message.toUtf8() : QByteArray("<saved>");
        });
        QCOMPARE(QString::fromUtf8(got), path + QStringLiteral("を書き込み用に開けませんでした。（権限がありません）"));
    }
};

QUILLON_TEST(TestFileErrorMessages)
#include "tst_file_error_messages.moc"
