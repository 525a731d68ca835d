#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace ember::wall {

enum class Method { Get, Head, Post, Other };

// A request as the wall's handler sees it: the parsed head, and the body once
// it has been read.
struct HttpRequest {
    Method method = Method::Other;
    QByteArray target; // exactly as sent: never decoded, never a path on disk
    // Field names in lower case, in the order they came.
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    std::optional<quint64> contentLength;
    bool chunked = false;
    QHostAddress peer;
    QByteArray body;
    // The handler's own note about a request it let through beforeBody(),
    // given back with it to respond() or abandoned().
    qint64 ticket = 0;

    // The first field of that (lower-case) name, or empty.
    QByteArray field(QByteArrayView lowerName) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    std::vector<std::pair<QByteArray, QByteArray>> fields;
    // The connection is closed after this response.
    bool close = false;

    // A one-line plain-text answer, the form every refusal takes.
    static HttpResponse text(int status, const QString& line);
    HttpResponse& with(QByteArray name, QByteArray value) {
        fields.emplace_back(std::move(name), std::move(value));
        return *this;
    }
};

// What the server calls for each request, on its event thread.
class HttpHandler {
public:
    // Gives a request its answer, on the event thread; at once or later.
    using Responder = std::function<void(HttpResponse)>;

    virtual ~HttpHandler() = default;
    // Called as soon as the head has arrived. A response given here is sent
    // at once and the body is never read; none means: read the body, then
    // call respond().
    virtual std::optional<HttpResponse> beforeBody(HttpRequest& head) = 0;
    // The request is whole; `answer` must be called once, on the event
    // thread, within the handler's own deadline.
    virtual void respond(const HttpRequest& request, Responder answer) = 0;
    // A request let through beforeBody() whose body never came whole: the
    // client went away, was too slow, or sent more than it said.
    virtual void abandoned(const HttpRequest& head) = 0;
};

struct HttpLimits {
    int maxConnections = 512;
    // Connections one client holds at once: an IPv4 address, or an IPv6 /64.
    // Peers in `unlimitedPeers` (the proxies in front) are not held to it.
    int maxPerAddress = 32;
    // Slots kept, once the others are taken, for clients holding fewer than
    // `fewConnections`, so one greedy client cannot take the last of them.
    int reservedConnections = 128;
    int fewConnections = 4;
    std::vector<std::pair<QHostAddress, int>> unlimitedPeers; // as Subnets
    // Once a client has begun a request's header or body, it must keep
    // sending at least this many bytes a second on average, after the grace.
    // 0 turns the check off.
    qint64 minBytesPerSecond = 1024;
    std::chrono::milliseconds minRateGrace{2000};
    // Whole-phase deadlines, not idle timers: a client that trickles one byte
    // a second is cut off all the same.
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{30000};
    // The time a client gets to take a response.
    std::chrono::milliseconds writeTimeout{30000};
    quint64 maxBody = 512 * 1024;
    std::uint32_t maxHeader = 16 * 1024;
};

} // namespace ember::wall
