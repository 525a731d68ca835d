#include "HttpClient.h"

#include <QUrlQuery>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace ember::wall::test {

namespace http = boost::beast::http;

namespace {

// Never negative, because poll() would take a negative timeout as no limit.
int remainingMs(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : int(left.count());
}

} // namespace

std::optional<RawConnection> RawConnection::open(quint16 port, const char* source,
                                                 std::chrono::milliseconds timeout) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return std::nullopt;
    // Owns the descriptor from here on, so each early return below closes it.
    RawConnection c(fd);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    ::inet_pton(AF_INET, source, &from.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
    // Binding with port 0 lets the system pick the port while fixing the address, so a test can
    // appear to come from another loopback address such as 127.0.0.2.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
        return std::nullopt;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // On a non-blocking socket EINPROGRESS only means that the attempt is under way; poll() below
    // waits for its outcome.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)
        return std::nullopt;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, int(timeout.count())) != 1)
        return std::nullopt;
    // The socket becomes writable when the attempt has ended, even if it was refused, so the
    // outcome has to be asked for.
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0)
        return std::nullopt;
    return c;
}

// Leaves -1 behind, so the destructor of the moved-from object does not close a descriptor that
// now belongs to this one.
RawConnection::RawConnection(RawConnection&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_pending(std::move(other.m_pending)) {}

RawConnection& RawConnection::operator=(RawConnection&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_pending = std::move(other.m_pending);
    }
    return *this;
}

RawConnection::~RawConnection() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// Gives the number of bytes taken, 0 when the socket's buffer is full and -1 when the connection
// has failed. MSG_NOSIGNAL turns a write to a closed connection into an error, where SIGPIPE would
// end the test program.
qint64 RawConnection::sendSome(const char* data, qint64 size) {
    const ssize_t n = ::send(m_fd, data, std::size_t(size), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n >= 0)
        return n;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
}

bool RawConnection::send(const QByteArray& bytes, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    qint64 sent = 0;
    while (sent < bytes.size()) {
        const qint64 n = sendSome(bytes.constData() + sent, bytes.size() - sent);
        if (n < 0)
            return false;
        sent += n;
        if (sent < bytes.size()) {
            pollfd p{m_fd, POLLOUT, 0};
            if (::poll(&p, 1, remainingMs(deadline)) != 1 || (p.revents & (POLLERR | POLLHUP)))
                return false;
        }
    }
    return true;
}

// Also true when the server has closed the connection, since end of file counts as readable.
bool RawConnection::readableWithin(std::chrono::milliseconds timeout) {
    pollfd p{m_fd, POLLIN, 0};
    return ::poll(&p, 1, int(timeout.count())) == 1;
}

Reply RawConnection::read(std::chrono::milliseconds timeout, bool head) {
    const auto deadline = Clock::now() + timeout;
    http::response_parser<http::string_body> parser;
    parser.body_limit(64 * 1024 * 1024);
    // The reply to a HEAD request may announce a length but has no body, so without this the
    // parser would wait for bytes that never come.
    parser.skip(head);
    char chunk[64 * 1024];
    bool eof = false;
    while (!parser.is_done()) {
        if (!m_pending.empty()) {
            boost::system::error_code ec;
            const std::size_t used =
                parser.put(boost::asio::buffer(m_pending.data(), m_pending.size()), ec);
            // Only what the parser used is removed; the remainder may be the start of the next
            // reply on this connection.
            m_pending.erase(0, used);
            if (ec && ec != http::error::need_more)
                return {};
            // The parser can stop after the header with body bytes still pending, so it is fed
            // again before waiting on the socket.
            if (!ec && used > 0)
                continue;
        }
        if (eof) {
            // A connection closed before any answer is no answer.
            if (!parser.got_some())
                return {};
            // A body that runs to the end of the connection ends here.
            boost::system::error_code ec;
            parser.put_eof(ec);
            if (ec)
                return {};
            break;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) != 1)
            return {};
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            eof = true;
        else
            m_pending.append(chunk, std::size_t(n));
    }
    Reply r;
    const auto& res = parser.get();
    r.status = int(res.result_int());
    // Names are stored in lower case, so look them up that way. Of a repeated field the last value
    // stays.
    for (const auto& f : res)
        r.fields[QByteArray(f.name_string().data(), qsizetype(f.name_string().size()))
                     .toLower()
                     .toStdString()] = std::string(f.value());
    r.body = QByteArray::fromStdString(res.body());
    return r;
}

// Reads and discards what the server still sends, because the end shows only after that. A reset
// counts as closed too.
bool RawConnection::closedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    char chunk[16 * 1024];
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) != 1)
            return false;
        const ssize_t n = ::recv(m_fd, chunk, sizeof chunk, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return true;
    }
}

// Each field is a whole line without its line ending. A POST with an empty body still gets a
// length of 0, and withLength set to false leaves the line out.
QByteArray requestBytes(const QByteArray& method, const QByteArray& target, const QByteArray& body,
                        const QList<QByteArray>& fields, bool withLength) {
    QByteArray r = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (const QByteArray& f : fields)
        r += f + "\r\n";
    if (withLength && (!body.isEmpty() || method == "POST"))
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

Reply request(quint16 port, const QByteArray& method, const QByteArray& target,
              const QByteArray& body, const QList<QByteArray>& fields, const char* source) {
    std::optional<RawConnection> c = RawConnection::open(port, source);
    if (!c)
        return {};
    QList<QByteArray> all = fields;
    // One exchange per connection: the server is asked to close after its reply.
    all << "Connection: close";
    if (!c->send(requestBytes(method, target, body, all)))
        return {};
    return c->read(10s, method == "HEAD");
}

Reply get(quint16 port, const QByteArray& target, const QList<QByteArray>& fields) {
    return request(port, "GET", target, {}, fields);
}

Reply upload(quint16 port, const QByteArray& jpeg, const char* source,
             const QList<QByteArray>& fields) {
    QList<QByteArray> all = {"Content-type: application/octet-stream"};
    all += fields;
    return request(port, "POST", "/gallery/saveimg.php", jpeg, all, source);
}

// The reply's body is read like a query string, so a=1&filename=x.jpg gives x.jpg. Any status but
// 200, or a body without that name, gives an empty string.
QString uploadedName(const Reply& reply) {
    if (reply.status != 200)
        return {};
    return QUrlQuery(QString::fromUtf8(reply.body)).queryItemValue(QStringLiteral("filename"));
}

} // namespace ember::wall::test
