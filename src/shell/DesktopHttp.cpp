#include "shell/DesktopHttp.h"

#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <cstring>

namespace ember {

namespace {

// What one exchange has gathered so far.
struct Exchange {
    std::function<void(const HttpReply&)> done; // empty once it is queued
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
};

// The body of a request that must not be sent twice. Qt 6.4 sends a request
// again, up to three times, when the connection closes before an answer or
// the answer is not HTTP, also a POST: the wall would store one photo several
// times. A body Qt has to read as it goes and cannot rewind ends the exchange
// with an error instead.
class OneWayBody final : public QIODevice {
public:
    OneWayBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    // Refused quietly: QIODevice's own refusal is a warning on stderr.
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override {
        return m_bytes.size() - m_at + QIODevice::bytesAvailable();
    }
    bool atEnd() const override { return m_at == m_bytes.size() && QIODevice::atEnd(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        const qint64 n = std::min(max, qint64(m_bytes.size() - m_at));
        std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += qsizetype(n);
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

// Whether sending the request twice does no harm.
bool idempotent(const QByteArray& method) {
    for (const char* safe : {"GET", "HEAD", "OPTIONS", "PUT", "DELETE", "TRACE"})
        if (method == safe)
            return true;
    return false;
}

HttpReply outcome(QNetworkReply& reply, Exchange& exchange, int timeoutMs) {
    HttpReply result;
    result.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = std::move(exchange.body);
    const bool success = result.status >= 200 && result.status < 300;
    result.timedOut = exchange.timedOut;
    if (exchange.timedOut)
        result.error = QStringLiteral("no complete answer within %1 ms").arg(timeoutMs);
    else if (exchange.tooLarge)
        result.error = QStringLiteral("the answer is larger than %1 KiB")
                           .arg(DesktopHttpClient::kReplyLimit / 1024);
    else if (result.status != 0 && !success)
        // Qt reports an error status as a network error whose text repeats
        // the URL; the status and its phrase say it in fewer words.
        result.error =
            QStringLiteral("the server answered %1 %2")
                .arg(result.status)
                .arg(reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                .trimmed();
    else if (reply.error() == QNetworkReply::ContentReSendError)
        // Qt's own text for it is "Unknown error".
        result.error = QStringLiteral(
            "the connection ended without an HTTP answer; the request is not sent again");
    else if (reply.error() != QNetworkReply::NoError)
        result.error = reply.errorString();
    else if (!success)
        result.error = QStringLiteral("the answer has no HTTP status");
    result.completed = result.error.isEmpty();
    // A body cut off by the cap or the timeout is not the server's answer.
    if (exchange.tooLarge || exchange.timedOut)
        result.body.clear();
    return result;
}

} // namespace

DesktopHttpClient::DesktopHttpClient(int transferTimeoutMs) : m_timeoutMs(transferTimeoutMs) {}

DesktopHttpClient::~DesktopHttpClient() {
    // Deleting the manager deletes its replies, and an abort reports a finish:
    // the replies are cut off from this client's handlers first.
    for (QNetworkReply* reply : m_manager.findChildren<QNetworkReply*>()) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
    }
}

void DesktopHttpClient::send(const HttpRequest& request,
                             std::function<void(const HttpReply&)> done) {
    QNetworkRequest wire{QUrl(request.url)};
    for (const auto& [name, value] : request.headers)
        wire.setRawHeader(name, value);
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = nullptr;
    if (idempotent(request.method)) {
        reply = m_manager.sendCustomRequest(wire, request.method, request.body);
    } else {
        // Not buffered, which would make it rewindable again. Qt sends such a
        // body only with a declared length.
        wire.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        if (!wire.header(QNetworkRequest::ContentLengthHeader).isValid())
            wire.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
        auto* body = new OneWayBody(request.body, nullptr);
        reply = m_manager.sendCustomRequest(wire, request.method, body);
        body->setParent(reply);
    }

    auto exchange = std::make_shared<Exchange>();
    exchange->done = std::move(done);
    // The whole exchange has one deadline. Qt's own transfer timeout is not
    // used: it counts only silence, so a server that trickles its answer a
    // byte at a time would hold the request for ever.
    const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : m_timeoutMs;
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, exchange] {
        exchange->timedOut = true;
        reply->abort();
    });
    deadline->start(timeoutMs);

    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, exchange] {
        if (exchange->tooLarge)
            return;
        exchange->body += reply->read(kReplyLimit + 1 - exchange->body.size());
        if (exchange->body.size() > kReplyLimit) {
            exchange->tooLarge = true;
            reply->abort();
        }
    });
    const auto finish = [this, reply, exchange, timeoutMs] {
        if (!exchange->done)
            return;
        if (!exchange->tooLarge && !exchange->timedOut)
            exchange->body += reply->read(kReplyLimit + 1 - exchange->body.size());
        if (exchange->body.size() > kReplyLimit)
            exchange->tooLarge = true;
        const HttpReply result = outcome(*reply, *exchange, timeoutMs);
        reply->deleteLater();
        // Queued, so that the callback never runs inside send() or inside
        // one of the reply's own signals.
        QMetaObject::invokeMethod(
            &m_context, [done = std::move(exchange->done), result] { done(result); },
            Qt::QueuedConnection);
        exchange->done = nullptr;
    };
    QObject::connect(reply, &QNetworkReply::finished, reply, finish);
    // A reply Qt refused at once can be finished before it was connected.
    if (reply->isFinished())
        QMetaObject::invokeMethod(reply, finish, Qt::QueuedConnection);
}

} // namespace ember
