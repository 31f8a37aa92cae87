#include "platform/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr int HeaderBytes = 4;
// A peer that connects and then stalls must not hold a connection slot for ever.
constexpr int ReceiveTimeoutMs = 5000;
constexpr int MaxOpenConnections = 8;
const QByteArray Accepted = QByteArrayLiteral("1");
const QByteArray Refused = QByteArrayLiteral("0");

} // namespace

SingleInstance::SingleInstance(const QString &runtimeFolder, QObject *parent)
    : QObject(parent), m_folder(QDir::cleanPath(runtimeFolder))
{
}

SingleInstance::~SingleInstance()
{
    // Remove our socket before giving up the lock, so a successor never loses its fresh socket.
    if (m_server)
        m_server->close();
    if (m_lockFd >= 0)
        ::close(m_lockFd);
}

QString SingleInstance::socketPath() const
{
    return m_folder + QStringLiteral("/instance.sock");
}

bool SingleInstance::folderIsPrivate()
{
    struct stat st {};
    const QByteArray path = QFile::encodeName(m_folder);
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & 0077) != 0) {
        m_error = QStringLiteral("%1 is not a private folder of this user").arg(m_folder);
        return false;
    }
    return true;
}

SingleInstance::Role SingleInstance::claim()
{
    if (m_role == Role::Primary)
        return m_role;
    m_role = Role::Failed;
    if (!folderIsPrivate())
        return m_role;

    // CLOEXEC: programs we start must not inherit the lock and keep it after we end.
    const QByteArray lockPath = QFile::encodeName(m_folder + QStringLiteral("/instance.lock"));
    const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = QStringLiteral("Cannot open %1").arg(QFile::decodeName(lockPath));
        return m_role;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            m_role = Role::Secondary;
        } else {
            m_error = QStringLiteral("Cannot lock %1").arg(QFile::decodeName(lockPath));
        }
        return m_role;
    }

    // The lock is ours, so any socket file left here belongs to an instance that crashed.
    QLocalServer::removeServer(socketPath());
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(socketPath())) {
        m_error = server->errorString();
        delete server;
        ::close(fd); // let a later start try again rather than hand over into nothing
        return m_role;
    }
    connect(server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    m_server = server;
    m_lockFd = fd;
    m_role = Role::Primary;
    return m_role;
}

std::optional<uint> SingleInstance::peerUid(qintptr socketDescriptor)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (socketDescriptor < 0
        || ::getsockopt(int(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0
        || length != sizeof cred)
        return std::nullopt;
    return uint(cred.uid);
}

std::optional<QString> SingleInstance::decodeMessage(const QByteArray &payload)
{
    if (payload.isEmpty() || payload.size() > MaxMessageBytes || payload.contains('\0')
        || !payload.startsWith('/'))
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString path = decoder(payload);
    if (decoder.hasError())
        return std::nullopt;
    return path;
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_incoming.remove(socket); });

        const std::optional<uint> uid = peerUid(socket->socketDescriptor());
        if (!uid || *uid != uint(::geteuid()) || m_incoming.size() >= MaxOpenConnections) {
            socket->abort(); // another user (or a flood) gets no answer at all
            socket->deleteLater();
            continue;
        }
        m_incoming.insert(socket, {});
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        QTimer::singleShot(ReceiveTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket *socket)
{
    auto it = m_incoming.find(socket);
    if (it == m_incoming.end())
        return;
    QByteArray &buffer = it.value();
    buffer += socket->read(HeaderBytes + MaxMessageBytes + 1 - buffer.size());
    if (buffer.size() < HeaderBytes)
        return;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > quint32(MaxMessageBytes) || buffer.size() > HeaderBytes + qsizetype(length)) {
        finish(socket, false);
        return;
    }
    if (buffer.size() < HeaderBytes + qsizetype(length))
        return;

    const std::optional<QString> path = decodeMessage(buffer.mid(HeaderBytes));
    m_incoming.remove(socket);
    if (!path) {
        finish(socket, false);
        return;
    }
    // The handler may run a nested event loop (a question, a dialog); the peer may go meanwhile.
    QPointer<QLocalSocket> guard(socket);
    QPointer<SingleInstance> self(this);
    emit pathReceived(*path);
    if (!self)
        return;
    emit raiseRequested();
    if (guard)
        finish(guard, true);
}

void SingleInstance::finish(QLocalSocket *socket, bool accepted)
{
    m_incoming.remove(socket);
    socket->write(accepted ? Accepted : Refused);
    socket->flush();
    socket->disconnectFromServer();
}

bool SingleInstance::handOver(const QString &absolutePath, int timeoutMs)
{
    const QByteArray payload = absolutePath.toUtf8();
    if (m_role != Role::Secondary || !decodeMessage(payload))
        return false;

    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running instance takes the lock a moment before it listens; retry until the deadline.
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }

    QByteArray message(HeaderBytes, '\0');
    qToBigEndian<quint32>(quint32(payload.size()), message.data());
    message += payload;
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.read(1) == Accepted;
}

} // namespace quillon
