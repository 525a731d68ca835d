#include "wall/HttpServer.h"

#include <QDateTime>
#include <QLocale>
#include <QTcpSocket>
#include <QTimer>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http.hpp>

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
    HttpConnection(HttpServer& server, qintptr descriptor, bool refuse)
        : QObject(&server), server_(server), socket_(new QTcpSocket(this)), refused_(refuse) {
        deadline_.setSingleShot(true);
        QObject::connect(&deadline_, &QTimer::timeout, this, [this] { onDeadline(); });
        if (!socket_->setSocketDescriptor(descriptor)) {
            ::close(int(descriptor));
            QTimer::singleShot(0, this, [this] { closeNow(); });
            return;
        }
        // Qt buffers at most this much; past it the client waits, so a client
        // that sends faster than the wall reads cannot fill memory.
        socket_->setReadBufferSize(kReadChunk);
        socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        peer_ = socket_->peerAddress();
        QObject::connect(socket_, &QTcpSocket::readyRead, this, [this] { onReadable(); });
        QObject::connect(socket_, &QTcpSocket::bytesWritten, this, [this] { onBytesWritten(); });
        QObject::connect(socket_, &QTcpSocket::disconnected, this, [this] { closeNow(); });
        QObject::connect(socket_, &QTcpSocket::errorOccurred, this, [this] { closeNow(); });
        if (refused_) {
            send(HttpResponse::text(503, QStringLiteral("the wall is busy; try again shortly"))
                     .with("Retry-After", "5"),
                 false);
            return;
        }
        startRequest();
    }

private:
    enum class State { Header, Body, Writing, Lingering, Closed };

    const HttpLimits& limits() const { return server_.limits_; }

    void startRequest() {
        parser_.emplace();
        parser_->header_limit(limits().maxHeader);
        parser_->body_limit(limits().maxBody);
        request_ = HttpRequest();
        request_.peer = peer_;
        state_ = State::Header;
        sawBytes_ = !pending_.empty();
        deadline_.start(limits().headerTimeout);
        feed();
    }

    void onReadable() {
        if (state_ == State::Lingering) {
            char sink[16 * 1024];
            qint64 n = 0;
            while ((n = socket_->read(sink, sizeof sink)) > 0)
                lingered_ += n;
            if (lingered_ > kLingerBytes)
                closeNow();
            return;
        }
        feed();
    }

    // Hands the parser what has arrived, as far as the current request goes.
    // While an answer is being written nothing more is read, so a client that
    // sends request after request without reading waits on its own socket.
    void feed() {
        while (state_ == State::Header || state_ == State::Body) {
            if (state_ == State::Body && parser_->is_done()) {
                messageDone();
                return;
            }
            bool needMore = pending_.empty();
            if (!pending_.empty()) {
                boost::system::error_code ec;
                const std::size_t used =
                    parser_->put(boost::asio::buffer(pending_.data(), pending_.size()), ec);
                pending_.erase(0, used);
                if (ec == http::error::need_more) {
                    needMore = true;
                } else if (ec) {
                    parseFailed(ec);
                    return;
                } else if (state_ == State::Header && parser_->is_header_done()) {
                    headDone();
                    continue;
                } else if (used == 0) {
                    needMore = true;
                }
            }
            if (needMore) {
                const QByteArray chunk = socket_->read(kReadChunk);
                if (chunk.isEmpty())
                    return;
                sawBytes_ = true;
                pending_.append(chunk.constData(), std::size_t(chunk.size()));
            }
        }
    }

    void headDone() {
        const auto& head = parser_->get();
        request_.method = methodOf(head.method());
        request_.target = bytesOf(head.target());
        for (const auto& f : head)
            request_.fields.emplace_back(bytesOf(f.name_string()).toLower(), bytesOf(f.value()));
        if (const auto length = parser_->content_length())
            request_.contentLength = *length;
        request_.chunked = parser_->chunked();
        keepAlive_ = head.keep_alive();
        const bool hasBody = request_.chunked || request_.contentLength.value_or(0) > 0;
        if (std::optional<HttpResponse> early = server_.handler_.beforeBody(request_)) {
            // An unread body would be taken for the next request.
            send(*early, keepAlive_ && !early->close && !hasBody);
            return;
        }
        state_ = State::Body;
        deadline_.start(limits().bodyTimeout);
        if (hasBody && request_.field("expect").compare("100-continue", Qt::CaseInsensitive) == 0)
            socket_->write("HTTP/1.1 100 Continue\r\n\r\n");
    }

    void messageDone() {
        request_.body = QByteArray::fromStdString(parser_->release().body());
        const HttpResponse response = server_.handler_.respond(request_);
        send(response, keepAlive_ && !response.close);
    }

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

    void send(const HttpResponse& response, bool keepAlive) {
        http::response<http::string_body> res{static_cast<http::status>(response.status), 11};
        res.set(http::field::server, "emberlord-wall");
        res.set(http::field::date, httpDate().toStdString());
        if (!response.contentType.isEmpty())
            res.set(http::field::content_type, response.contentType.toStdString());
        for (const auto& [name, value] : response.fields)
            res.set(name.toStdString(), value.toStdString());
        res.body() = response.body.toStdString();
        res.prepare_payload();
        res.keep_alive(keepAlive);
        std::ostringstream out;
        if (request_.method == Method::Head)
            out << res.base();
        else
            out << res;
        const std::string bytes = out.str();
        keepAlive_ = keepAlive;
        state_ = State::Writing;
        deadline_.start(limits().writeTimeout);
        socket_->write(bytes.data(), qint64(bytes.size()));
    }

    void onBytesWritten() {
        if (state_ != State::Writing || socket_->bytesToWrite() > 0)
            return;
        if (keepAlive_)
            startRequest();
        else
            linger();
    }

    void linger() {
        ::shutdown(int(socket_->socketDescriptor()), SHUT_WR);
        state_ = State::Lingering;
        deadline_.start(kLingerTime);
        pending_.clear();
        onReadable();
    }

    void onDeadline() {
        switch (state_) {
        case State::Header:
            // An idle connection between requests is simply closed.
            if (!sawBytes_ && pending_.empty())
                closeNow();
            else
                send(HttpResponse::text(408, QStringLiteral("the request header took too long")),
                     false);
            return;
        case State::Body:
            send(HttpResponse::text(408, QStringLiteral("the request body took too long")), false);
            return;
        case State::Writing:
        case State::Lingering:
        case State::Closed:
            closeNow();
            return;
        }
    }

    void closeNow() {
        if (state_ == State::Closed)
            return;
        state_ = State::Closed;
        deadline_.stop();
        socket_->disconnect(this);
        socket_->abort();
        server_.closed(this, refused_);
        deleteLater();
    }

    HttpServer& server_;
    QTcpSocket* socket_;
    const bool refused_;
    QTimer deadline_;
    QHostAddress peer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string pending_;
    HttpRequest request_;
    State state_ = State::Header;
    bool keepAlive_ = false;
    bool sawBytes_ = false;
    qint64 lingered_ = 0;
};

HttpServer::HttpServer(HttpHandler& handler, const HttpLimits& limits)
    : handler_(handler), limits_(limits) {
    setListenBacklogSize(1024);
}

HttpServer::~HttpServer() = default;

void HttpServer::incomingConnection(qintptr socketDescriptor) {
    if (active_ < limits_.maxConnections) {
        ++active_;
        new HttpConnection(*this, socketDescriptor, false);
    } else if (refusing_ < kMaxRefusing) {
        ++refusing_;
        new HttpConnection(*this, socketDescriptor, true);
    } else {
        ::close(int(socketDescriptor));
    }
}

void HttpServer::closed(const HttpConnection*, bool refused) {
    if (refused)
        --refusing_;
    else
        --active_;
}

} // namespace ember::wall
