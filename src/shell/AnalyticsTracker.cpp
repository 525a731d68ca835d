#include "shell/AnalyticsTracker.h"

#include "platform/IniFile.h"
#include "platform/Settings.h"
#include "shell/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace ember {

namespace {

QJsonObject pageViewEvent(const QString& page) {
    // GA4 shows a page view by its title and groups by its location, which
    // must read as a URL: the event text is both.
    const QString location =
        QStringLiteral("app://emberlord/") + QString::fromLatin1(QUrl::toPercentEncoding(page));
    return {{QStringLiteral("name"), QStringLiteral("page_view")},
            {QStringLiteral("params"), QJsonObject{{QStringLiteral("page_title"), page},
                                                   {QStringLiteral("page_location"), location},
                                                   // Without some engagement time GA4 counts no
                                                   // active user for the event.
                                                   {QStringLiteral("engagement_time_msec"), 1}}}};
}

} // namespace

bool AnalyticsTracker::configured(const Settings& settings) {
    return !settings.analyticsAccount.isEmpty() && !settings.analyticsApiSecret.isEmpty();
}

AnalyticsTracker::AnalyticsTracker(HttpClient& http, DebugLog& log, QString clientIdFile,
                                   QString endpoint, QString apiSecret, int batchMs)
    : m_http(http), m_log(log), m_endpoint(std::move(endpoint)), m_apiSecret(std::move(apiSecret)) {
    m_clientId = loadOrMakeClientId(clientIdFile);
    m_batch.setSingleShot(true);
    m_batch.setInterval(batchMs);
    QObject::connect(&m_batch, &QTimer::timeout, &m_batch, [this] { send(false); });
}

AnalyticsTracker::~AnalyticsTracker() {
    m_batch.stop();
    send(true);
}

QString AnalyticsTracker::loadOrMakeClientId(const QString& file) {
    // GA's own client ids are two decimal numbers; anything else in the file
    // is not one this tracker wrote.
    static const QRegularExpression kShape(QStringLiteral("^[0-9]{1,10}\\.[0-9]{1,10}$"));
    const SmallFile existing = readSmallFile(file, 64);
    if (existing.status == SmallFile::Status::Read) {
        const QString kept = QString::fromLatin1(existing.bytes).trimmed();
        if (kShape.match(kept).hasMatch())
            return kept;
    }
    QRandomGenerator& random = *QRandomGenerator::system();
    const quint32 first = random.generate();
    const quint32 second = random.generate();
    const QString id = QStringLiteral("%1.%2").arg(first).arg(second);
    QString error;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        error = QStringLiteral("its folder cannot be created");
    else
        error = writeFileAtomically(file, id.toLatin1() + '\n');
    // Without the file every run counts as a new install, which skews the
    // figures but stops nothing.
    if (!error.isEmpty())
        m_log.write(QStringLiteral("analytics: the client id cannot be kept in %1: %2; this run "
                                   "uses one of its own")
                        .arg(file, error));
    return id;
}

void AnalyticsTracker::configure(const QString& account, const QString&) {
    m_measurementId = account.trimmed();
    schedule();
}

void AnalyticsTracker::pageView(const QString& page) {
    m_queue.push_back(page);
    if (m_queue.size() > kQueueLimit) {
        m_queue.removeFirst();
        if (!m_dropping)
            m_log.write(QStringLiteral("analytics: more than %1 page views wait to be sent; the "
                                       "oldest are dropped")
                            .arg(kQueueLimit));
        m_dropping = true;
    }
    schedule();
}

void AnalyticsTracker::flush() {
    send(true);
}

void AnalyticsTracker::schedule() {
    if (m_measurementId.isEmpty() || m_queue.isEmpty())
        return;
    if (m_queue.size() >= kEventsPerRequest)
        send(false);
    // Armed by the first page view of a batch and not again by the later
    // ones, so that a steady trickle of page views still goes out.
    else if (!m_batch.isActive())
        m_batch.start();
}

void AnalyticsTracker::send(bool always) {
    m_batch.stop();
    if (m_measurementId.isEmpty())
        return;
    while (!m_queue.isEmpty() && (always || m_underWay < kRequestsUnderWayLimit)) {
        const QStringList pages = m_queue.mid(0, kEventsPerRequest);
        m_queue.remove(0, pages.size());
        m_dropping = false;
        post(pages);
    }
    // What is left waits for an answer to free a request (see post()).
}

void AnalyticsTracker::post(const QStringList& pages) {
    QUrl url(m_endpoint);
    // Encoded in full before QUrlQuery sees them: it would pass on a '+',
    // which the server reads as a space, and a '%' before two hex digits,
    // which the server decodes. Encodings given to it are kept as they are.
    const auto encoded = [](const QString& value) {
        return QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("measurement_id"), encoded(m_measurementId));
    query.addQueryItem(QStringLiteral("api_secret"), encoded(m_apiSecret));
    url.setQuery(query);

    QJsonArray events;
    for (const QString& page : pages)
        events.push_back(pageViewEvent(page));
    const QJsonObject body{{QStringLiteral("client_id"), m_clientId},
                           {QStringLiteral("non_personalized_ads"), true},
                           {QStringLiteral("events"), events}};

    HttpRequest request;
    request.url = url.toString(QUrl::FullyEncoded);
    request.method = "POST";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    ++m_underWay;
    m_http.send(request, [this, alive = std::weak_ptr<char>(m_alive),
                          url = request.url](const HttpReply& reply) {
        if (alive.expired())
            return;
        --m_underWay;
        // Not sent again: Analytics may have counted the page views already.
        // A network that is down fails every request; its first failure is
        // logged, the rest of that run of failures is not.
        if (reply.completed)
            m_failing = false;
        else if (!m_failing) {
            m_failing = true;
            m_log.write(QStringLiteral("analytics: %1; the page views of failed requests are "
                                       "dropped, and further failures are not logged until a "
                                       "request succeeds")
                            .arg(redacted(reply.error, url)));
        }
        // Page views held back while every request was under way; a running
        // batch timer sends its own.
        if (!m_queue.isEmpty() && !m_batch.isActive())
            send(false);
    });
}

QString AnalyticsTracker::redacted(QString reason, const QString& url) const {
    // The HTTP layer's reasons may quote the address, and with it the query.
    const QUrl parsed(url);
    for (const QString& form : {url, parsed.toString(), parsed.toDisplayString()})
        reason.replace(form, m_endpoint);
    static const QRegularExpression kSecretItem(QStringLiteral("api_secret=[^&\\s\"']*"));
    reason.replace(kSecretItem, QStringLiteral("api_secret=(hidden)"));
    if (!m_apiSecret.isEmpty()) {
        reason.replace(m_apiSecret, QStringLiteral("(hidden)"));
        reason.replace(QString::fromLatin1(QUrl::toPercentEncoding(m_apiSecret)),
                       QStringLiteral("(hidden)"));
    }
    return reason;
}

} // namespace ember
