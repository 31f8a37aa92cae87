// Saving keeps what the file was: owner, group, mode, hard links and the folder it sits in; a
// process killed while it saves leaves the old file or the new one, never a mix.
#include "encoding/file_io.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

void own(const QString &path, uid_t uid, mode_t mode)
{
    QCOMPARE(::chown(QFile::encodeName(path).constData(), uid, uid), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

constexpr uid_t Nobody = 65534;

// The two texts the probe saves in turn (as save_probe/main.cpp makes them).
QByteArray probeText(char fill, qsizetype size)
{
    QByteArray bytes(size, fill);
    for (qsizetype i = 0; i + 16 <= size; i += 4096)
        bytes.replace(i, 16, QByteArray::number(i).rightJustified(15, '0').append('\n'));
    return bytes;
}

// The probe as user 65534, with a runtime folder of its own.
QProcess *probeAsNobody(const QStringList &args, const QString &runtime, QObject *parent)
{
    auto *p = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    p->setProcessEnvironment(env);
    p->setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(9);
    });
    p->start(QStringLiteral(QUILLON_SAVE_PROBE), args);
    return p;
}

QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("save-*")}, QDir::Files);
}

} // namespace

class TestSaveKeepsFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("changes owners: runs as root, as CI does");
        m_copies.reset(new QTemporaryDir);
        SetSaveCopyFolder(m_copies->path() + QStringLiteral("/run"));
    }

    // Saved by root: a user's file stays the user's with its mode; a second hard link sees the
    // new text; a link still leads to its own target.
    void rootSaveKeepsTheFile_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::newRow("a user's file") << QStringLiteral("owner");
        QTest::newRow("two hard links") << QStringLiteral("hardlink");
        QTest::newRow("a symbolic link to a user's file") << QStringLiteral("symlink");
    }
    void rootSaveKeepsTheFile()
    {
        QFETCH(QString, shape);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("f.txt"));
        const QString other = dir.filePath(QStringLiteral("other.txt"));
        put(file, "old text");
        own(file, Nobody, 0640);
        QString saveAs = file;
        if (shape == QLatin1String("hardlink"))
            QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        if (shape == QLatin1String("symlink")) {
            QVERIFY(QFile::link(file, other));
            saveAs = other;
        }
        const ino_t inode = statOf(file).st_ino;

        const auto error = SaveStringToFile(saveAs, "new text, longer than before");
        QVERIFY2(!error, error ? qPrintable(error->message) : "");

        QCOMPARE(quillon::test::readAll(file), QByteArray("new text, longer than before"));
        const struct stat st = statOf(file);
        QCOMPARE(st.st_uid, Nobody);
        QCOMPARE(st.st_gid, gid_t(Nobody));
        QCOMPARE(st.st_mode & 07777, mode_t(0640));
        if (shape == QLatin1String("hardlink")) {
            QCOMPARE(st.st_ino, inode);
            QCOMPARE(st.st_nlink, nlink_t(2));
            QCOMPARE(quillon::test::readAll(other), QByteArray("new text, longer than before"));
        }
        if (shape == QLatin1String("symlink"))
            QVERIFY(QFileInfo(other).isSymLink());
        QCOMPARE(copiesIn(m_copies->path() + QStringLiteral("/run")), QStringList{});
    }

    // A shorter text over two hard links: the file ends where the new text ends.
    void inPlaceShrinks()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("f.txt"));
        put(file, QByteArray(10000, 'x'));
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + QStringLiteral(".2")).constData()), 0);
        QVERIFY(!SaveStringToFile(file, "short"));
        QCOMPARE(quillon::test::readAll(file + QStringLiteral(".2")), QByteArray("short"));
    }

    // User 65534 saves into a folder it may not write: a writable file is written in place; a
    // file it may not write is refused and left alone.
    void userSavesInReadOnlyFolder_data()
    {
        QTest::addColumn<mode_t>("fileMode");
        QTest::addColumn<bool>("saves");
        QTest::newRow("writable file") << mode_t(0644) << true;
        QTest::newRow("read-only file") << mode_t(0444) << false;
    }
    void userSavesInReadOnlyFolder()
    {
        QFETCH(mode_t, fileMode);
        QFETCH(bool, saves);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
        const QString folder = dir.filePath(QStringLiteral("locked"));
        const QString runtime = dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(runtime));
        own(folder, 0, 0755);
        own(runtime, Nobody, 0700);
        const QString file = folder + QStringLiteral("/f.txt");
        put(file, "old text");
        own(file, Nobody, fileMode);

        QProcess *p = probeAsNobody({QStringLiteral("save"), file, QStringLiteral("new")}, runtime, this);
        QVERIFY(p->waitForFinished(20000));
        QCOMPARE(p->exitCode() == 0, saves);
        QCOMPARE(quillon::test::readAll(file), saves ? QByteArray("new") : QByteArray("old text"));
        QCOMPARE(statOf(file).st_uid, Nobody);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("f.txt")});
        QCOMPARE(copiesIn(runtime + QStringLiteral("/quillon")), QStringList{});
    }

    // The real writer killed at a random moment of a large save, until a kill lands inside one:
    // the file is always one of the two texts whole. Written in place, a cut file has its old
    // bytes whole in the safety copy.
    void killDuringSave_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("atomic replacement") << false;
        QTest::newRow("in place, two hard links") << true;
    }
    void killDuringSave()
    {
        QFETCH(bool, inPlace);
        const qsizetype size = 24 << 20;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("big.txt"));
        const QString runtime = dir.filePath(QStringLiteral("run"));
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QByteArray first = probeText('a', size);
        const QByteArray second = probeText('b', size + 4097);
        int landed = 0;
        for (int attempt = 0; attempt < 60 && landed < 3; ++attempt) {
            put(file, "before the first save");
            // A copy left by a kill just after a complete write is no concern of the next round.
            QDir(runtime + QStringLiteral("/quillon")).removeRecursively();
            if (inPlace) {
                QFile::remove(file + QStringLiteral(".2"));
                QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(file + QStringLiteral(".2")).constData()), 0);
            }
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(QUILLON_SAVE_PROBE), {QStringLiteral("loop"), file, QString::number(size)});
            QVERIFY(p.waitForStarted());
            // Let a save or two finish, then kill somewhere inside the next one.
            const int saves = QRandomGenerator::global()->bounded(1, 3);
            QByteArray out;
            const QByteArray started = QByteArray("begin ") + QByteArray::number(saves) + '\n';
            while (!out.contains(started) && p.waitForReadyRead(20000))
                out += p.readAllStandardOutput();
            QThread::usleep(QRandomGenerator::global()->bounded(0, 40000));
            ::kill(pid_t(p.processId()), SIGKILL);
            QVERIFY(p.waitForFinished(10000));
            out += p.readAllStandardOutput();
            const QList<QByteArray> lines = out.trimmed().split('\n');
            const bool inside = lines.last().startsWith("begin ");
            landed += inside ? 1 : 0;

            const QByteArray now = quillon::test::readAll(file);
            const bool whole = now == first || now == second;
            if (whole || !inPlace) {
                QVERIFY2(whole, qPrintable(QStringLiteral("attempt %1: a mixed file of %2 bytes").arg(attempt).arg(now.size())));
                continue;
            }
            // Cut in the middle of an in-place write: the old text is whole beside it.
            const QString copies = runtime + QStringLiteral("/quillon");
            QStringList kept;
            for (const QString &name : copiesIn(copies))
                if (name.endsWith(QStringLiteral(".old")))
                    kept << name;
            QVERIFY2(kept.size() == 1, qPrintable(kept.join(u' ')));
            const QByteArray old = quillon::test::readAll(copies + u'/' + kept.first());
            QVERIFY(old == first || old == second);
            QCOMPARE(quillon::test::readAll(copies + u'/' + kept.first() + QStringLiteral(".path")), QFile::encodeName(file));
        }
        QVERIFY2(landed > 0, "no kill landed inside a save");
    }

private:
    std::unique_ptr<QTemporaryDir> m_copies;
};

QUILLON_TEST(TestSaveKeepsFile)
#include "tst_save_keeps_file.moc"
