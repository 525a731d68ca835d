#include "wall/HttpServer.h"

#include "wall/RateLimiter.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>

namespace ember::wall {

namespace http = boost::beast::http;

namespace {

// After a final answer the server stops sending but keeps draining what the
// client is still sending for a moment: closing at once, with the client's
// bytes unread, would make the kernel reset the connection and the client
// could lose the answer before reading it.
constexpr std::chrono::milliseconds kLingerTime{1000};
constexpr qint64 kLingerBytes = 256 * 1024;
// Connections past the limit get a short answer; at most this many at once,
// beyond which they are closed unanswered.
constexpr int kMaxRefusing = 64;
constexpr qint64 kReadChunk = 64 * 1024;
// A handler answers well within this; past it the connection is given up.
constexpr std::chrono::milliseconds kHandlingTime{60000};

// The text is rebuilt only when the second changes. The unguarded statics rely on the server's
// single thread, and the C locale keeps day and month names English whatever the system language.
QByteArray httpDate() {
    static qint64 cachedSecond = -1;
    static QByteArray cached;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != cachedSecond) {
        cachedSecond = second;
        cached = QLocale::c().toString(now, u"ddd, dd MMM yyyy hh:mm:ss 'GMT'").toLatin1();
    }
    return cached;
}

Method methodOf(http::verb verb) {
    switch (verb) {
    case http::verb::get:
        return Method::Get;
    case http::verb::head:
        return Method::Head;
    case http::verb::post:
        return Method::Post;
    default:
        return Method::Other;
    }
}

QByteArray bytesOf(boost::beast::string_view s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

// The comparison is case-sensitive, so a name with capitals finds nothing. A missing field and one
// with an empty value look the same to the caller.
QByteArray HttpRequest::field(QByteArrayView lowerName) const {
    for (const auto& [name, value] : fields)
        if (name == lowerName)
            return value;
    return {};
}

HttpResponse HttpResponse::text(int status, const QString& line) {
    HttpResponse r;
    r.status = status;
    r.contentType = "text/plain; charset=utf-8";
    r.body = line.toUtf8() + '\n';
    return r;
}

// One client connection: reads one request at a time, answers it, and then
// reads the next one or closes.
class HttpConnection final : public QObject {
public:
    HttpConnection(HttpServer& server, qintptr descriptor, bool refuse, QString client)
        : QObject(&server), m_server(server), m_socket(new QTcpSocket(this)), m_refused(refuse),
          m_client(std::move(client)) {
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, this, [this] { onDeadline(); });
        QObject::connect(&m_rateCheck, &QTimer::timeout, this, [this] { checkRate(); });
        if (!m_socket->setSocketDescriptor(descriptor)) {
            ::close(int(descriptor));
            QTimer::singleShot(0, this, [this] { closeNow(); });
            return;
        }
        // Qt buffers at most this much; past it the client waits, so a client
        // that sends faster than the wall reads cannot fill memory.
        m_socket->setReadBufferSize(kReadChunk);
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_peer = m_socket->peerAddress();
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { onReadable(); });
        QObject::connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { onBytesWritten(); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, this, [this] { closeNow(); });
        QObject::connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { closeNow(); });
        if (m_refused) {
            send(HttpResponse::text(503, QStringLiteral("the wall is busy; try again shortly"))
                     .with("Retry-After", "5"),
                 false);
            return;
        }
        startRequest();
    }

private:
    enum class State { Header, Body, Handling, Writing, Lingering, Closed };

    const HttpLimits& limits() const { return m_server.m_limits; }

    void startRequest() {
        m_parser.emplace();
        m_parser->header_limit(limits().maxHeader);
        m_parser->body_limit(limits().maxBody);
        m_request = HttpRequest();
        m_request.peer = m_peer;
        m_state = State::Header;
        m_sawBytes = !m_pending.empty();
        m_deadline.start(limits().headerTimeout);
        startPhase();
        feed();
    }

    // The minimum rate is measured from the start of a header or a body.
    void startPhase() {
        m_phase.start();
        m_phaseBytes = qint64(m_pending.size());
        if (limits().minBytesPerSecond > 0 && !m_refused)
            m_rateCheck.start(500);
    }

    // A client that has begun a request and sends it slower than the minimum
    // rate (after the grace) holds a slot it is not using: it is answered
    // 408 and closed, as Apache's mod_reqtimeout does. A connection waiting
    // silently for its next request is left to the header deadline.
    void checkRate() {
        if (m_state != State::Header && m_state != State::Body) {
            m_rateCheck.stop();
            return;
        }
        if (m_state == State::Header && !m_sawBytes)
            return;
        const qint64 graceMs = limits().minRateGrace.count();
        const qint64 elapsedMs = m_phase.elapsed();
        if (elapsedMs <= graceMs)
            return;
        if (m_phaseBytes * 1000 < limits().minBytesPerSecond * (elapsedMs - graceMs))
            send(HttpResponse::text(408, QStringLiteral("the request came too slowly")), false);
    }

    void onReadable() {
        if (m_state == State::Lingering) {
            char sink[16 * 1024];
            qint64 n = 0;
            while ((n = m_socket->read(sink, sizeof sink)) > 0)
                m_lingered += n;
            if (m_lingered > kLingerBytes)
                closeNow();
            return;
        }
        feed();
    }

    // Hands the parser what has arrived, as far as the current request goes.
    // While an answer is being written nothing more is read, so a client that
    // sends request after request without reading waits on its own socket.
    void feed() {
        while (m_state == State::Header || m_state == State::Body) {
            if (m_state == State::Body && m_parser->is_done()) {
                messageDone();
                return;
            }
            bool needMore = m_pending.empty();
            if (!m_pending.empty()) {
                boost::system::error_code ec;
                const std::size_t used =
                    m_parser->put(boost::asio::buffer(m_pending.data(), m_pending.size()), ec);
                m_pending.erase(0, used);
                if (ec == http::error::need_more) {
                    needMore = true;
                } else if (ec) {
                    parseFailed(ec);
                    return;
                } else if (m_state == State::Header && m_parser->is_header_done()) {
                    headDone();
                    continue;
                } else if (used == 0) {
                    needMore = true;
                }
            }
            if (needMore) {
                const QByteArray chunk = m_socket->read(kReadChunk);
                if (chunk.isEmpty())
                    return;
                m_sawBytes = true;
                m_phaseBytes += chunk.size();
                m_pending.append(chunk.constData(), std::size_t(chunk.size()));
            }
        }
    }

    void headDone() {
        const auto& head = m_parser->get();
        m_request.method = methodOf(head.method());
        m_request.target = bytesOf(head.target());
        for (const auto& f : head)
            m_request.fields.emplace_back(bytesOf(f.name_string()).toLower(), bytesOf(f.value()));
        if (const auto length = m_parser->content_length())
            m_request.contentLength = *length;
        m_request.chunked = m_parser->chunked();
        m_keepAlive = head.keep_alive();
        if (std::optional<HttpResponse> refused = framingFault(head.version())) {
            // The body's length is not known for sure, so nothing after this
            // head can be read as the next request.
            send(*refused, false);
            return;
        }
        const bool hasBody = m_request.chunked || m_request.contentLength.value_or(0) > 0;
        if (std::optional<HttpResponse> early = m_server.m_handler.beforeBody(m_request)) {
            // An unread body would be taken for the next request.
            send(*early, m_keepAlive && !early->close && !hasBody);
            return;
        }
        m_admitted = true;
        m_state = State::Body;
        m_deadline.start(limits().bodyTimeout);
        startPhase();
        if (hasBody && m_request.field("expect").compare("100-continue", Qt::CaseInsensitive) == 0)
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    }

    // A head whose framing another server in the path could read otherwise
    // (RFC 9112, 6.1 and 6.3): both a transfer coding and a length, a coding
    // other than chunked, or anything but one Host in HTTP/1.1.
    std::optional<HttpResponse> framingFault(unsigned version) const {
        int hosts = 0;
        int lengths = 0;
        QList<QByteArray> codings;
        for (const auto& [name, value] : m_request.fields) {
            if (name == "host")
                ++hosts;
            else if (name == "content-length")
                ++lengths;
            else if (name == "transfer-encoding")
                for (const QByteArray& coding : value.split(','))
                    codings << coding.trimmed().toLower();
        }
        if (!codings.isEmpty() && lengths > 0)
            return HttpResponse::text(
                400, QStringLiteral("send a Content-Length or a Transfer-Encoding, not both"));
        if (!codings.isEmpty() && codings != QList<QByteArray>{"chunked"})
            return HttpResponse::text(501,
                                      QStringLiteral("the only transfer coding taken is chunked"));
        if (hosts > 1 || (hosts == 0 && version >= 11))
            return HttpResponse::text(400, QStringLiteral("send exactly one Host field"));
        return std::nullopt;
    }

    void messageDone() {
        m_request.body = QByteArray::fromStdString(m_parser->release().body());
        m_admitted = false;
        // Nothing more is read until the answer is sent, so requests on one
        // connection are answered in order.
        m_state = State::Handling;
        m_deadline.start(kHandlingTime);
        m_server.m_handler.respond(m_request, [self = QPointer(this)](HttpResponse response) {
            if (self && self->m_state == State::Handling)
                self->send(response, self->m_keepAlive && !response.close);
        });
    }

    // The connection closes after each of these answers, since the place where a next request
    // would begin is no longer known.
    void parseFailed(const boost::system::error_code& ec) {
        if (ec == http::error::body_limit)
            send(HttpResponse::text(413, QStringLiteral("the request body is larger than %1 KiB")
                                             .arg(limits().maxBody / 1024)),
                 false);
        else if (ec == http::error::header_limit)
            send(HttpResponse::text(431, QStringLiteral("the request header is too large")), false);
        else
            send(HttpResponse::text(400, QStringLiteral("malformed request")), false);
    }

    // Tells the handler that the request it let through will not be answered
    // by it, whatever ends it.
    void abandon() {
        if (m_admitted) {
            m_admitted = false;
            m_server.m_handler.abandoned(m_request);
        }
    }

    void send(const HttpResponse& response, bool keepAlive) {
        abandon();
        http::response<http::string_body> res{static_cast<http::status>(response.status), 11};
        res.set(http::field::server, "emberlord-wall");
        res.set(http::field::date, httpDate().toStdString());
        if (!response.contentType.isEmpty())
            res.set(http::field::content_type, response.contentType.toStdString());
        for (const auto& [name, value] : response.fields)
            res.set(name.toStdString(), value.toStdString());
        res.body() = response.body.toStdString();
        res.prepare_payload();
        // A 304 has no body, and a length there would be taken by caches as
        // the photo's own.
        if (response.status == 304)
            res.erase(http::field::content_length);
        res.keep_alive(keepAlive);
        std::ostringstream out;
        if (m_request.method == Method::Head)
            out << res.base();
        else
            out << res;
        const std::string bytes = out.str();
        m_keepAlive = keepAlive;
        m_state = State::Writing;
        m_deadline.start(limits().writeTimeout);
        m_socket->write(bytes.data(), qint64(bytes.size()));
    }

    void onBytesWritten() {
        // The signal comes for each portion written; only an empty queue means the whole answer
        // has been handed over.
        if (m_state != State::Writing || m_socket->bytesToWrite() > 0)
            return;
        if (m_keepAlive)
            startRequest();
        else
            linger();
    }

    void linger() {
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
        m_state = State::Lingering;
        m_deadline.start(kLingerTime);
        m_pending.clear();
        // Drains what Qt has already buffered, for which no new readyRead need come. This may
        // close the connection at once if it exceeds kLingerBytes.
        onReadable();
    }

    void onDeadline() {
        switch (m_state) {
        case State::Header:
            // An idle connection between requests is simply closed.
            if (!m_sawBytes && m_pending.empty())
                closeNow();
            else
                send(HttpResponse::text(408, QStringLiteral("the request header took too long")),
                     false);
            return;
        case State::Body:
            send(HttpResponse::text(408, QStringLiteral("the request body took too long")), false);
            return;
        case State::Handling:
        case State::Writing:
        case State::Lingering:
        case State::Closed:
            closeNow();
            return;
        }
    }

    void closeNow() {
        if (m_state == State::Closed)
            return;
        m_state = State::Closed;
        abandon();
        m_deadline.stop();
        m_rateCheck.stop();
        m_socket->disconnect(this);
        m_socket->abort();
        m_server.closed(this, m_refused, m_client);
        deleteLater();
    }

    HttpServer& m_server;
    QTcpSocket* m_socket;
    const bool m_refused;
    const QString m_client;
    QTimer m_deadline;
    QTimer m_rateCheck;
    QElapsedTimer m_phase;
    qint64 m_phaseBytes = 0;
    QHostAddress m_peer;
    std::optional<http::request_parser<http::string_body>> m_parser;
    std::string m_pending;
    HttpRequest m_request;
    State m_state = State::Header;
    bool m_keepAlive = false;
    bool m_sawBytes = false;
    bool m_admitted = false;
    qint64 m_lingered = 0;
};

HttpServer::HttpServer(HttpHandler& handler, const HttpLimits& limits)
    : m_handler(handler), m_limits(limits) {
    // Qt applies this when listening starts, so it has to be set before listen().
    setListenBacklogSize(1024);
}

HttpServer::~HttpServer() = default;

void HttpServer::incomingConnection(qintptr socketDescriptor) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    QHostAddress peer;
    if (::getpeername(int(socketDescriptor), reinterpret_cast<sockaddr*>(&address), &length) == 0)
        peer.setAddress(reinterpret_cast<const sockaddr*>(&address));
    const QString client = clientKey(peer);
    const bool unlimited = inSubnets(peer, m_limits.unlimitedPeers);
    const int held = unlimited ? 0 : m_perClient[client];
    // Past the client's own share, past every slot, or into the reserved
    // slots with more than a few connections already: refused.
    const bool admitted = m_active < m_limits.maxConnections && held < m_limits.maxPerAddress &&
                          (m_active < m_limits.maxConnections - m_limits.reservedConnections ||
                           held < m_limits.fewConnections);
    if (admitted) {
        ++m_active;
        if (!unlimited)
            ++m_perClient[client];
        new HttpConnection(*this, socketDescriptor, false, unlimited ? QString() : client);
    } else if (m_refusing < kMaxRefusing) {
        ++m_refusing;
        new HttpConnection(*this, socketDescriptor, true, QString());
    } else {
        ::close(int(socketDescriptor));
    }
    if (held == 0 && !unlimited && !admitted)
        m_perClient.erase(client);
}

void HttpServer::closed(const HttpConnection*, bool refused, const QString& client) {
    if (refused) {
        --m_refusing;
        return;
    }
    --m_active;
    if (client.isEmpty())
        return;
    const auto it = m_perClient.find(client);
    if (it != m_perClient.end() && --it->second <= 0)
        m_perClient.erase(it);
}

} // namespace ember::wall
