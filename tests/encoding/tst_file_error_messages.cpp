// Loading and saving name the reason of a failure in Japanese, never in the system's English.
#include "encoding/file_io.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        int pipeFds[2];
        QVERIFY(::pipe2(pipeFds, O_CLOEXEC) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::alarm(8);
            QByteArray out = "<could not drop privileges>";
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                const auto error = SaveStringToFile(path, "x");
                out = error ? error->message.toUtf8() : QByteArray("<saved>");
            }
            (void)::write(pipeFds[1], out.constData(), size_t(out.size()));
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(pipeFds[1]);
        QByteArray got;
        char buffer[1024];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, n);
        ::close(pipeFds[0]);
        QCOMPARE(QString::fromUtf8(got), path + QStringLiteral("を書き込み用に開けませんでした。（権限がありません）"));
    }
};

QUILLON_TEST(TestFileErrorMessages)
#include "tst_file_error_messages.moc"
