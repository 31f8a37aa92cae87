#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <optional>

class QLocalServer;
class QLocalSocket;

namespace quillon {

// One running editor per user. The first start holds an flock on "instance.lock" in the private
// runtime folder (the kernel drops it when the process ends, crash or not) and listens on
// "instance.sock" beside it. A later start finds the lock taken and hands its first file over
// the socket; the running instance opens it and answers "1".
//
// Wire format, sender to receiver: a 4-byte big-endian length, then that many bytes of UTF-8
// holding one absolute path. Receiver to sender: "1" once the path was handled, "0" when refused.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxMessageBytes = 16 * 1024;
    static constexpr int DefaultTimeoutMs = 5000;

    enum class Role { Primary, Secondary, Failed };

    // runtimeFolder must be a folder of this user with mode 0700 (AppPaths::ensureRuntimeFolder).
    explicit SingleInstance(const QString &runtimeFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Becomes the running instance, or finds that one runs. Failed means the folder is unusable or
    // the socket cannot be created; the caller then runs on as a lone instance.
    Role claim();
    Role role() const { return m_role; }
    QString errorString() const { return m_error; }
    QString socketPath() const;

    // Secondary side: hands one absolute path to the running instance and waits at most timeoutMs
    // for the answer. True when it answered "1". Blocks (a second start has no window to keep
    // alive), but never longer than the time-out.
    bool handOver(const QString &absolutePath, int timeoutMs = DefaultTimeoutMs);

    // The uid of the process at the other end of a connected local socket, if the kernel says.
    static std::optional<uint> peerUid(qintptr socketDescriptor);
    // The message rule: one absolute path, valid UTF-8, no NUL, within the size cap.
    static std::optional<QString> decodeMessage(const QByteArray &payload);

signals:
    // Receiver side. Handlers run synchronously; the answer "1" goes out after they return, so a
    // handler that opens the file makes the hand-over synchronous for the sender. A handler that
    // defers the opening (a question is open) turns "1" into "accepted".
    void pathReceived(const QString &path);
    // Emitted after pathReceived for each accepted hand-over: restore and raise the main window.
    void raiseRequested();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);
    void finish(QLocalSocket *socket, bool accepted);
    bool folderIsPrivate();

    QString m_folder;
    QString m_error;
    Role m_role = Role::Failed;
    int m_lockFd = -1;
    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_incoming; // bytes read so far, per open connection
};

} // namespace quillon
