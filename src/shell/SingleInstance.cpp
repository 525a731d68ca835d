#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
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
// none), or nothing when the first line is not such a request. The token line
// is the second line, when the request brought one.
std::optional<QString> readRaiseRequest(const QByteArray& received) {
    const qsizetype end = received.indexOf('\n') + 1;
    if (received.left(end) != kRaise)
        return std::nullopt;
    const qsizetype tokenEnd = received.indexOf('\n', end);
    if (tokenEnd < 0)
        return QString();
    const QByteArray line = received.mid(end, tokenEnd - end).trimmed();
    return line.startsWith(kTokenLine) ? QString::fromLatin1(line.mid(kTokenLine.size()))
                                       : QString();
}

int remainingMs(const QDeadlineTimer& deadline) {
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// The address of the socket at path, or false when the path is too long for
// one.
bool unixAddress(const QByteArray& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits until fd can be read or written (events) or the deadline passes.
bool waitUntil(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, remainingMs(deadline));
        if (n >= 0 || errno != EINTR)
            return n > 0;
    }
}

// Connects fd to the socket at address before the deadline. A listener
// whose backlog is full refuses for the moment, and is asked again.
bool connectBefore(int fd, const sockaddr_un& address, const QDeadlineTimer& deadline) {
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        if (errno == EINPROGRESS) {
            int error = 0;
            socklen_t size = sizeof error;
            return waitUntil(fd, POLLOUT, deadline) &&
                   ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        if (errno != EINTR && (errno != EAGAIN || deadline.hasExpired()))
            return false;
        if (errno == EAGAIN)
            QThread::msleep(10);
    }
}

// Sends all of bytes before the deadline. A peer that has gone is a failure,
// not a SIGPIPE.
bool sendBefore(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n >= 0)
            sent += n;
        else if (errno != EINTR && (errno != EAGAIN || !waitUntil(fd, POLLOUT, deadline)))
            return false;
    }
    return true;
}

// Appends what fd has to read to buffer, without waiting. False when the
// peer has closed its end or the connection failed.
bool readAvailable(int fd, QByteArray& buffer) {
    for (;;) {
        char chunk[512];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer.append(chunk, n);
            if (buffer.size() > kMaxMessage)
                return true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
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

SingleInstance::~SingleInstance() {
    if (m_listener < 0)
        return;
    m_accepting.reset();
    ::close(m_listener);
    ::unlink(QFile::encodeName(m_name).constData());
}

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
    sockaddr_un address;
    if (!unixAddress(QFile::encodeName(m_name), address))
        return false;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 || !connectBefore(socket.get(), address, deadline))
        return false;
    QByteArray request = kRaise;
    if (const QByteArray token = ownActivationToken(); !token.isEmpty())
        request += kTokenLine + token + '\n';
    if (!sendBefore(socket.get(), request, deadline))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (answer.size() > kMaxMessage || !waitUntil(socket.get(), POLLIN, deadline))
            return false;
        // The owner closes its end right after its answer.
        if (!readAvailable(socket.get(), answer) && !answer.contains('\n'))
            return false;
    }
    return answer.left(answer.indexOf('\n') + 1) == kRaised;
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

// One connection to the folder's owner, answered once it has said what it
// wants, and dropped when it says too much or nothing in time.
class SingleInstance::Peer final : public QObject {
public:
    Peer(int fd, SingleInstance& owner, QObject* parent)
        : QObject(parent), m_fd(fd), m_owner(owner), m_readable(fd, QSocketNotifier::Read) {
        QObject::connect(&m_readable, &QSocketNotifier::activated, this, [this] { read(); });
        QTimer::singleShot(kAnswerTimeoutMs, this, [this] { finish(); });
    }
    ~Peer() override {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

private:
    void read() {
        const bool open = readAvailable(m_fd, m_received);
        if (m_received.size() > kMaxMessage)
            return finish();
        if (!m_received.contains('\n')) {
            if (!open)
                finish();
            return;
        }
        if (const std::optional<QString> token = readRaiseRequest(m_received)) {
            m_owner.raise(*token);
            // A few bytes into an empty socket never wait; a later start
            // that has given up and gone is no SIGPIPE.
            [[maybe_unused]] const ssize_t n =
                ::send(m_fd, kRaised.constData(), size_t(kRaised.size()), MSG_NOSIGNAL);
        }
        finish();
    }

    // Closes the connection and lets go of this object on a later turn:
    // this may run inside the notifier's own signal.
    void finish() {
        if (m_fd < 0)
            return;
        m_readable.setEnabled(false);
        ::close(std::exchange(m_fd, -1));
        deleteLater();
    }

    int m_fd;
    SingleInstance& m_owner;
    QSocketNotifier m_readable;
    QByteArray m_received;
};

void SingleInstance::listen() {
    const auto fail = [this](const QString& why) {
        m_log.write(QStringLiteral("cannot listen on %1 (%2); a second start on %3 will not "
                                   "bring this window to the front")
                        .arg(m_name, why, m_dataDir));
    };
    const QByteArray path = QFile::encodeName(m_name);
    // The socket is made under a name of its own in a new private folder,
    // made reachable by the user alone, and only then moved to its place, so
    // that no one else can ever connect to it, wherever the place is.
    QByteArray folder = path + "XXXXXX";
    sockaddr_un address;
    if (!unixAddress(folder + "/s", address))
        return fail(QStringLiteral("the name is too long for a socket"));
    if (!::mkdtemp(folder.data()))
        return fail(lastError());
    const QByteArray made = folder + "/s";
    unixAddress(made, address);
    const auto removeFolder = qScopeGuard([&] {
        ::unlink(made.constData());
        ::rmdir(folder.constData());
    });
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 ||
        ::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(socket.get(), 50) != 0 || ::chmod(made.constData(), S_IRWXU) != 0)
        return fail(lastError());
    // This process holds the lock, so a socket of this name can only be one
    // left behind by an owner that was killed; the move replaces it.
    if (::rename(made.constData(), path.constData()) != 0)
        return fail(lastError());
    m_listener = socket.release();
    m_accepting = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    QObject::connect(m_accepting.get(), &QSocketNotifier::activated, m_accepting.get(),
                     [this] { accept(); });
}

void SingleInstance::accept() {
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0)
            new Peer(fd, *this, &m_peers);
        else if (errno != EINTR)
            return;
    }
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
