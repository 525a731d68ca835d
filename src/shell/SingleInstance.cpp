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
#include <optional>
#include <utility>

namespace ember {

namespace {

// How long a later start waits for the folder's owner to answer, and how long
// the owner keeps a connection that never says anything.
constexpr int kAnswerTimeoutMs = 5000;
// A lock file that nobody holds a lock on is taken away only once it is this
// old: a starting owner creates the file a moment before it locks it.
constexpr qint64 kAbandonedAgeMs = 2000;
// The longest activation token handed on, and the longest message either
// side sends, with room to spare.
constexpr qsizetype kMaxToken = 256;
constexpr qint64 kMaxMessage = 64 + kMaxToken;

// A later start asks with "raise\n", followed in the same write by
// "token TOKEN\n" when it has an activation token: an owner that knows only
// the first line still raises its window.
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kTokenLine = QByteArrayLiteral("token ");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

// The launcher's activation token, if it is one that fits on a line of its
// own; anything else is not handed on.
QByteArray ownActivationToken() {
    const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    const bool printable =
        std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 127; });
    return printable && token.size() <= kMaxToken ? token : QByteArray();
}

// The activation token of a request to raise the window (empty when it has
// none), or nothing when the line read is not such a request. The token line
// came in the same write as the request, if there is one.
std::optional<QString> readRaiseRequest(QLocalSocket& peer) {
    if (peer.readLine() != kRaise)
        return std::nullopt;
    if (!peer.canReadLine())
        return QString();
    const QByteArray line = peer.readLine().trimmed();
    return line.startsWith(kTokenLine) ? QString::fromLatin1(line.mid(kTokenLine.size()))
                                       : QString();
}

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
    QByteArray request = kRaise;
    if (const QByteArray token = ownActivationToken(); !token.isEmpty())
        request += kTokenLine + token + '\n';
    socket.write(request);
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
                if (const std::optional<QString> token = readRaiseRequest(*peer)) {
                    raise(*token);
                    peer->write(kRaised);
                }
                peer->disconnectFromServer();
            });
        }
    });
}

void SingleInstance::raise(const QString& activationToken) {
    m_log.write(
        QStringLiteral("another start on %1 brought this window to the front").arg(m_dataDir));
    if (m_window) {
        m_bring(*m_window, activationToken);
    } else {
        m_raisePending = true;
        m_pendingToken = activationToken;
    }
}

void SingleInstance::raiseOnRequest(QWindow& window, Bring bring) {
    m_window = &window;
    m_bring = bring ? std::move(bring)
                    : Bring([](QWindow& w, const QString& token) { bringToFront(w, token); });
    if (std::exchange(m_raisePending, false))
        m_bring(window, std::exchange(m_pendingToken, QString()));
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
