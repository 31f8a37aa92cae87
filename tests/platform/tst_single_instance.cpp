// One editor per user: hand-over between two real processes, stale sockets, refused messages.
#include "platform/single_instance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "test_helpers.h"
#include "test_registry.h"

using namespace quillon;
using quillon::test::HangGuardMs;

namespace {


QByteArray frame(const QByteArray &payload, quint32 declared)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(declared, out.data());
    return out + payload;
}

QByteArray frame(const QByteArray &payload)
{
    return frame(payload, quint32(payload.size()));
}

// A private XDG_RUNTIME_DIR per test, so probes never meet a running editor or each other.
struct ProbeSite {
    QTemporaryDir dir;
    QString runtime() const { return dir.path() + QStringLiteral("/run"); }
    QString socketPath() const { return runtime() + QStringLiteral("/quillon/instance.sock"); }
    QString record() const { return dir.path() + QStringLiteral("/record.txt"); }
    QString docs() const { return dir.path() + QStringLiteral("/docs"); }

    ProbeSite()
    {
        QDir().mkpath(runtime());
        QDir().mkpath(docs());
        QFile::setPermissions(runtime(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcess *probe(const QStringList &args, QObject *parent) const
    {
        auto *p = new QProcess(parent);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("QUILLON_PROBE_RECORD"), record());
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(docs());
        p->setProgram(QStringLiteral(QUILLON_INSTANCE_PROBE));
        p->setArguments(args);
        return p;
    }

    // Starts a first instance and waits until it listens.
    QProcess *primary(QObject *parent) const
    {
        QProcess *p = probe({}, parent);
        p->start();
        if (!p->waitForReadyRead(HangGuardMs) || p->readLine().trimmed() != "primary")
            return nullptr;
        return p;
    }

    // Runs a later start to its end; returns its exit code, or -1 when it hung or crashed.
    int secondary(const QStringList &args, QObject *parent) const
    {
        QProcess *p = probe(args, parent);
        p->start();
        if (!p->waitForFinished(HangGuardMs) || p->exitStatus() != QProcess::NormalExit) {
            p->kill();
            return -1;
        }
        return p->exitCode();
    }

    QStringList recorded() const
    {
        QFile f(record());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};

void stopProbe(QProcess *p)
{
    if (p) {
        p->kill();
        p->waitForFinished(HangGuardMs);
    }
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondStartHandsOverOnlyTheFirstArgument()
    {
        ProbeSite site;
        QObject owner;
        QProcess *first = site.primary(&owner);
        QVERIFY(first);

        QCOMPARE(site.secondary({QStringLiteral("a.html"), QStringLiteral("b.html")}, &owner), 0);
        // Read at once: the sender returns only after the receiver's handler has run.
        const QString a = site.docs() + QStringLiteral("/a.html");
        QCOMPARE(site.recorded(), (QStringList{QStringLiteral("open ") + a, QStringLiteral("raise")}));

        QCOMPARE(site.secondary({QStringLiteral("/srv/日本語 x.html")}, &owner), 0);
        QCOMPARE(site.recorded().mid(2),
                 (QStringList{QStringLiteral("open /srv/日本語 x.html"), QStringLiteral("raise")}));
        stopProbe(first);
    }

    void secondStartWithoutArgumentsSendsNothing()
    {
        ProbeSite site;
        QObject owner;
        QProcess *first = site.primary(&owner);
        QVERIFY(first);

        QCOMPARE(site.secondary({}, &owner), 0);
        // A later hand-over is the first thing the running instance hears.
        QCOMPARE(site.secondary({QStringLiteral("c.html")}, &owner), 0);
        QCOMPARE(site.recorded().value(0), QStringLiteral("open ") + site.docs() + QStringLiteral("/c.html"));
        QCOMPARE(site.recorded().size(), 2);
        stopProbe(first);
    }

    void crashedInstanceIsTakenOver()
    {
        ProbeSite site;
        QObject owner;
        QProcess *crashed = site.primary(&owner);
        QVERIFY(crashed);
        ::kill(pid_t(crashed->processId()), SIGKILL);
        QVERIFY(crashed->waitForFinished(HangGuardMs));
        QVERIFY(QFileInfo::exists(site.socketPath())); // left behind, nobody listening

        QProcess *next = site.primary(&owner);
        QVERIFY(next);
        QCOMPARE(site.secondary({QStringLiteral("d.html")}, &owner), 0);
        QCOMPARE(site.recorded().value(0), QStringLiteral("open ") + site.docs() + QStringLiteral("/d.html"));
        stopProbe(next);
    }

    void senderGivesUpWhenNobodyAnswers()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A running instance that holds the lock but is stuck: first with no socket, then silent.
        const QByteArray lockPath = QFile::encodeName(dir.path() + QStringLiteral("/instance.lock"));
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0);

        SingleInstance sender(dir.path());
        QCOMPARE(sender.claim(), SingleInstance::Role::Secondary);
        QVERIFY(!sender.handOver(QStringLiteral("/x.html"), 300));

        QLocalServer silent;
        QVERIFY(silent.listen(sender.socketPath()));
        QVERIFY(!sender.handOver(QStringLiteral("/x.html"), 300));
        ::close(fd);
    }

    void folderOfOthersOrOpenToOthersIsRefused()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                      | QFile::ReadOther | QFile::ExeOther));
        SingleInstance instance(dir.path());
        QCOMPARE(instance.claim(), SingleInstance::Role::Failed);
        QVERIFY(!QFileInfo::exists(instance.socketPath()));
    }

    void messagesAreChecked_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("accepted");

        QTest::newRow("absolute path") << frame("/home/u/a.html") << true;
        QTest::newRow("utf-8 path") << frame(QStringLiteral("/home/u/日本語.html").toUtf8()) << true;
        QTest::newRow("relative path") << frame("a.html") << false;
        QTest::newRow("empty") << frame("") << false;
        QTest::newRow("nul inside") << frame(QByteArray("/a.html\0/etc/passwd", 19)) << false;
        QTest::newRow("invalid utf-8") << frame("/a\xff\xfe.html") << false;
        QTest::newRow("cp932 bytes") << frame("/\x93\xfa\x96\x7b.html") << false;
        QTest::newRow("two paths") << frame("/a.html") + frame("/b.html") << false;
        QTest::newRow("oversized, refused on the header")
            << frame("/a", SingleInstance::MaxMessageBytes + 1) << false;
        QTest::newRow("at the cap") << frame(QByteArray("/") + QByteArray(SingleInstance::MaxMessageBytes - 1, 'a'))
                                    << true;
    }

    void messagesAreChecked()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        SingleInstance receiver(dir.path());
        QCOMPARE(receiver.claim(), SingleInstance::Role::Primary);
        QSignalSpy paths(&receiver, &SingleInstance::pathReceived);
        QSignalSpy raises(&receiver, &SingleInstance::raiseRequested);

        QLocalSocket client;
        client.connectToServer(receiver.socketPath());
        QVERIFY(client.waitForConnected(HangGuardMs));
        client.write(message);
        QTRY_VERIFY_WITH_TIMEOUT(client.bytesAvailable() > 0 || client.state() == QLocalSocket::UnconnectedState,
                                 HangGuardMs);
        QCOMPARE(client.readAll(), accepted ? QByteArray("1") : QByteArray("0"));
        QCOMPARE(paths.count(), accepted ? 1 : 0);
        QCOMPARE(raises.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(paths.at(0).at(0).toString().toUtf8(), message.mid(4));
    }

    void peerUidIsTheConnectingUser()
    {
        int pair[2];
        QVERIFY(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair) == 0);
        QCOMPARE(SingleInstance::peerUid(pair[0]), std::optional<uint>(::geteuid()));
        ::close(pair[0]);
        ::close(pair[1]);
        QCOMPARE(SingleInstance::peerUid(-1), std::nullopt);
    }

    void peerOfAnotherUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to connect as another user");
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        SingleInstance receiver(dir.path());
        QCOMPARE(receiver.claim(), SingleInstance::Role::Primary);
        QSignalSpy paths(&receiver, &SingleInstance::pathReceived);
        // Open the door the private folder normally keeps shut, so only the uid check is left.
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0711) == 0);
        QVERIFY(::chmod(QFile::encodeName(receiver.socketPath()).constData(), 0777) == 0);

        const QByteArray socketPath = QFile::encodeName(receiver.socketPath());
        const QByteArray message = frame("/home/u/evil.html");
        // The verdict comes back through a pipe: Qt may reap the child before we could.
        int verdict[2];
        QVERIFY(::pipe2(verdict, O_CLOEXEC | O_NONBLOCK) == 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // Only plain system calls between fork and _exit; the alarm ends a hung read.
            ::alarm(8);
            char code = 'p'; // privileges could not be dropped
            if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
                code = 'c'; // could not connect
                const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un addr {};
                addr.sun_family = AF_UNIX;
                std::memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()) + 1);
                if (::connect(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0) {
                    (void)::send(s, message.constData(), size_t(message.size()), MSG_NOSIGNAL);
                    char answer = 0;
                    const ssize_t n = ::read(s, &answer, 1);
                    code = n == 1 ? answer : 'x'; // 'x': dropped without an answer
                }
            }
            (void)::write(verdict[1], &code, 1);
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(verdict[1]);
        char code = 0;
        QTRY_VERIFY_WITH_TIMEOUT(code != 0 || ::read(verdict[0], &code, 1) == 1, HangGuardMs);
        ::close(verdict[0]);
        QCOMPARE(code, 'x');
        QCOMPARE(paths.count(), 0);
    }
};

QUILLON_TEST(TestSingleInstance)
#include "tst_single_instance.moc"
