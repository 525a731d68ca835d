#pragma once

#include "platform/Photos.h"
#include "platform/Services.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace ember {

struct Settings;

// Page views sent to Google Analytics 4 through its Measurement Protocol.
//
// The install is known to Analytics only by a random client id kept in a
// small file of the data folder; nothing in it comes from the machine, the
// user or the hardware. Page views wait in a queue and go out together a
// moment after the first of them (batchMs), at once when a request's worth
// (25, Analytics' limit) has gathered, and from flush() and the destructor.
// A request that fails is dropped, never sent again: an event counted twice
// is worse for the figures than one lost. The first failure of a run is
// logged in one line and the API secret never appears in it.
//
// The queue is bounded and so are the requests under way, so a network that
// is down or hangs (the HttpClient's transfer timeout ends such a request)
// costs a fixed amount of memory however long the app runs: beyond the bound
// the oldest page views are dropped.
class AnalyticsTracker final : public UsageTracker {
public:
    static constexpr int kEventsPerRequest = 25;
    static constexpr int kQueueLimit = 500;
    static constexpr int kRequestsUnderWayLimit = 4;

    // Whether the settings name both a measurement id and an API secret; the
    // app keeps its usage events on the device otherwise.
    static bool configured(const Settings& settings);

    // clientIdFile holds the install's client id; it is made when it is
    // missing or does not hold one. endpoint is the collect address without
    // a query.
    AnalyticsTracker(HttpClient& http, DebugLog& log, QString clientIdFile, QString endpoint,
                     QString apiSecret, int batchMs = 5000);
    // Sends what is queued and does not wait for the answers.
    ~AnalyticsTracker() override;
    AnalyticsTracker(const AnalyticsTracker&) = delete;
    AnalyticsTracker& operator=(const AnalyticsTracker&) = delete;

    // account is the measurement id ("G-XXXXXXX"); the mode is a setting of
    // older Analytics libraries and means nothing to GA4. Page views queued
    // before an id is known wait for it.
    void configure(const QString& account, const QString& mode) override;
    void pageView(const QString& page) override;

    // Sends everything queued now, whatever the requests under way.
    void flush();

    // Requests sent whose answer has not come yet: at exit the app may run
    // its event loop until this is 0 (with a deadline of its own), since
    // a request needs the loop to leave the machine.
    int requestsUnderWay() const { return m_underWay; }
    const QString& clientId() const { return m_clientId; }

private:
    QString loadOrMakeClientId(const QString& file);
    // Sends the queue, a request per kEventsPerRequest page views, while
    // fewer than kRequestsUnderWayLimit requests are under way (or all of it
    // when always is set).
    void send(bool always);
    // Sends now when a request's worth is queued, or arms the batch timer.
    void schedule();
    void post(const QStringList& pages);
    // The reason as it may be logged: without the secret or the query.
    QString redacted(QString reason, const QString& url) const;

    HttpClient& m_http;
    DebugLog& m_log;
    QString m_endpoint;
    QString m_apiSecret;
    QString m_measurementId;
    QString m_clientId;
    QStringList m_queue;
    bool m_dropping = false; // the line about dropped page views is written
    QTimer m_batch;
    int m_underWay = 0;
    bool m_failing = false; // the last request failed and that is logged
    // Held only here: an answer that arrives after the tracker has gone finds
    // it expired and touches nothing.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

} // namespace ember
