#pragma once

#include "platform/Photos.h"

#include <QNetworkAccessManager>
#include <QObject>

namespace ember {

// HTTP through QNetworkAccessManager on the event thread.
//
// A request goes out as given: every header as a raw header, name and value
// exactly as written, and the body as it is. Redirects are not followed: a
// 3xx is an answer like any other, and an upload must never be re-sent
// elsewhere. Nor is a POST sent a second time when the connection
// closes before an answer, as Qt would do by itself. An exchange ends as not completed when it
// fails on the network, when the status is not 2xx, when the reply's body passes the cap (1 MiB;
// the transfer is aborted there) or when the whole exchange has not ended
// within the transfer timeout, the request's own when it gives one (a
// server that accepts and never answers, or one that trickles its reply). The done callback runs
// exactly once for every request, on the event thread and never inside send(); destroying the
// client aborts the requests still under way and none of their callbacks
// runs afterwards.
class DesktopHttpClient final : public HttpClient {
public:
    static constexpr qsizetype kReplyLimit = 1024 * 1024;

    explicit DesktopHttpClient(int transferTimeoutMs = 15000);
    ~DesktopHttpClient() override;
    DesktopHttpClient(const DesktopHttpClient&) = delete;
    DesktopHttpClient& operator=(const DesktopHttpClient&) = delete;

    // For the requests sent from now on that give no timeout of their own.
    void setTransferTimeout(int ms) { m_timeoutMs = ms; }

    void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) override;

private:
    // The callbacks are queued to this object, so that a client destroyed
    // before one ran takes its call with it.
    QObject m_context;
    QNetworkAccessManager m_manager;
    int m_timeoutMs;
};

} // namespace ember
