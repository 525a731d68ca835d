#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ember {

namespace {

// How long a later start waits for the folder's owner to answer, and how long
// the owner keeps a connection that never says anything.
constexpr int kAnswerTimeoutMs = 5000;
// A lock file that nobody holds a lock on is taken away only once it is this
// old: a starting owner creates the file a moment before it locks it.
constexpr qint64 kAbandonedAgeMs = 2000;
// The longest message either side sends, with room to spare.
constexpr qint64 kMaxMessage = 64;

const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

int remainingMs(const QDeadlineTimer& deadline) {
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

SingleInstance::SingleInstance(const QString& dataDir, DebugLog& log)
    : m_log(log), m_dataDir(dataDir), m_lock(dataDir + QStringLiteral("/emberlord.lock")) {
    // The lock is held for the process's whole life, so its age says nothing
    // (QLockFile's default takes a lock older than 30 seconds for one left
    // behind): only an owner that is gone leaves a lock behind, and QLockFile
    // sees that at once from the process id in the file.
    m_lock.setStaleLockTime(0);
    QDir().mkpath(dataDir);
    m_name = serverName(dataDir);

    const QDeadlineTimer deadline(kAnswerTimeoutMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            m_role = Role::Owner;
            listen();
            return;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            m_log.write(
                QStringLiteral("cannot lock the data folder %1 (%2); a second start on it "
                               "would not be kept out")
                    .arg(dataDir, m_lock.error() == QLockFile::PermissionError
                                      ? QStringLiteral("permission denied")
                                      : QStringLiteral("the lock file could not be written")));
            m_role = Role::Unlocked;
            return;
        }
        if (askOwnerToRaise(remainingMs(deadline))) {
            m_log.write(QStringLiteral("already running on %1; brought its window to the front")
                            .arg(dataDir));
            m_role = Role::Raised;
            return;
        }
        if (takeAbandonedLock())
            continue;
        if (deadline.hasExpired()) {
            qint64 pid = 0;
            QString host;
            m_lock.getLockInfo(&pid, &host, nullptr);
            m_log.write(QStringLiteral("the data folder %1 is in use by process %2 on %3, which "
                                       "does not answer; nothing is written")
                            .arg(dataDir, QString::number(pid), host));
            m_role = Role::Unanswered;
            return;
        }
        // The owner may have taken the lock a moment ago and not be listening yet.
        QThread::msleep(50);
    }
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverName(const QString& dataDir) {
    QString path = QFileInfo(dataDir).canonicalFilePath();
    if (path.isEmpty())
        path = QDir(dataDir).absolutePath();
    const QByteArray digest =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The user's runtime folder is private to the user, so no one else can
    // take the name or connect to it.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/emberlord-") + QString::fromLatin1(digest);
}

bool SingleInstance::askOwnerToRaise(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(remainingMs(deadline)))
        return false;
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > kMaxMessage ||
            !socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    return socket.readLine() == kRaised;
}

bool SingleInstance::takeAbandonedLock() {
    // QLockFile already took over a lock whose process is gone. What is left
    // is a lock file it cannot read (a process killed while it was writing
    // it) or one that names another host. removeStaleLockFile() removes it
    // only if no process holds the file's lock, which the kernel releases
    // when its holder dies, so a live owner keeps its folder.
    const QFileInfo info(m_lock.fileName());
    if (!info.exists())
        return false;
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    return std::abs(age) >= kAbandonedAgeMs && m_lock.removeStaleLockFile();
}

void SingleInstance::listen() {
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // This process holds the lock, so a socket of this name can only be one
    // left behind by an owner that was killed.
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name)) {
        m_log.write(QStringLiteral("cannot listen on %1 (%2); a second start on %3 will not "
                                   "bring this window to the front")
                        .arg(m_name, m_server->errorString(), m_dataDir));
        return;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* peer = server->nextPendingConnection()) {
            const auto drop = [peer] {
                peer->abort();
                peer->deleteLater();
            };
            QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            QTimer::singleShot(kAnswerTimeoutMs, peer, drop);
            QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer, drop] {
                if (peer->bytesAvailable() > kMaxMessage)
                    return drop();
                if (!peer->canReadLine())
                    return;
                if (peer->readLine() == kRaise) {
                    raise();
                    peer->write(kRaised);
                }
                peer->disconnectFromServer();
            });
        }
    });
}

void SingleInstance::raise() {
    m_log.write(
        QStringLiteral("another start on %1 brought this window to the front").arg(m_dataDir));
    if (m_window)
        bringToFront(*m_window);
    else
        m_raisePending = true;
}

void SingleInstance::raiseOnRequest(QWindow& window) {
    m_window = &window;
    if (std::exchange(m_raisePending, false))
        bringToFront(window);
}

void bringToFront(QWindow& window, const QString& activationToken) {
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    window.raise();
    // Qt's Wayland platform activates the window with the token it finds in
    // the environment, at once. It is taken out again so that no program
    // started later (the browser) inherits a token that has been spent.
    const bool withToken = !activationToken.isEmpty() &&
                           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (withToken)
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    window.requestActivate();
    if (withToken)
        qunsetenv("XDG_ACTIVATION_TOKEN");
    window.alert(0);
}

} // namespace ember
