#pragma once

#include "wall/Http.h"
#include "wall/PhotoStore.h"
#include "wall/RateLimiter.h"
#include "wall/StoreWorkers.h"

#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace ember::wall {

struct WallOptions {
    // Where the photos are publicly served, host and path without a scheme:
    // http://<publicBase>/<name>.jpg is a photo's address.
    QString publicBase;
    int uploadsPerMinute = 10;
    // Clients whose uploads are counted at once; past it the one seen least
    // recently is forgotten.
    int trackedClients = 100000;
    qint64 maxStoredBytes = qint64(2) * 1024 * 1024 * 1024;
    // Stored bytes per client in any 24 hours, on top of the shared cap, so
    // one client cannot fill the wall for everyone.
    qint64 dailyBytesPerClient = qint64(20) * 1024 * 1024;
    // Proxies (a load balancer, and any proxy behind it), each an address
    // or a subnet, whose X-Forwarded-For names the client.
    Subnets trustedProxies;
    // Threads reading the database and checking photos, each with its own
    // connection, beside the ones that write.
    int readers = 4;
    // Threads storing photos, each with its own connection. One suits
    // SQLite, which lets one transaction write at a time; PostgreSQL writes
    // several at once.
    int writers = 1;
    // The longest a request waits for the database before it is answered 503.
    std::chrono::milliseconds storeWait{5000};
};

// The wall's addresses:
//   POST /gallery/saveimg.php        a photo (the whole body) in; its address out
//   GET  /gallery/                   the wall of fame, ?before=<cursor> for older pages
//   GET  /gallery/photos/<name>.jpg  a stored photo
//   GET  /gallery/wall.css, flame.svg the page's own assets
// Paths are compared whole and never decoded, so no request names anything
// but a stored photo or an asset built into the program.
class WallService final : public HttpHandler {
public:
    static constexpr int kPhotoSide = 378;
    static constexpr int kPageSize = 60;

    // The database work runs on worker threads, each with a store `open`
    // makes for it; everything else on the event thread.
    WallService(const StoreWorkers::Open& open, WallOptions options,
                std::function<qint64()> clockMs = nullptr);

    // The base is known only once the server listens (its port may be chosen
    // by the system).
    void setPublicBase(const QString& base) { m_options.publicBase = base; }

    std::optional<HttpResponse> beforeBody(HttpRequest& head) override;
    void respond(const HttpRequest& request, Responder answer) override;
    void abandoned(const HttpRequest& head) override;

private:
    struct Asset {
        QByteArray type;
        QByteArray bytes;
        QByteArray etag;
    };

    void upload(const HttpRequest& request, Responder answer);
    HttpResponse uploadAnswer(PhotoStore::AddResult result, const QString& error,
                              const QString& name);
    static HttpResponse tooMany(qint64 retryAfterMs, const QString& line);
    HttpResponse dailyQuotaSpent(qint64 retryAfterMs) const;
    HttpResponse respondAtOnce(const HttpRequest& request, QByteArrayView path) const;
    HttpResponse page(PhotoStore& store, QByteArrayView query, const QString& language);
    HttpResponse photo(PhotoStore& store, const HttpRequest& request, QByteArrayView name);
    HttpResponse asset(const HttpRequest& request, const Asset& asset) const;
    bool isTrustedProxy(const QHostAddress& address) const;
    QHostAddress clientOf(const HttpRequest& request) const;
    static void reportFailure(const char* what, const QString& reason);
    static HttpResponse busy();
    // Runs `work` on a reader with its store and answers with what it gives.
    void onReader(Responder answer, std::function<HttpResponse(PhotoStore&)> work);
    // Hands an answer made on a worker back to the event thread.
    void deliver(Responder answer, HttpResponse response);

    // Lives on the event thread: answers made elsewhere are queued to it.
    QObject m_home;
    WallOptions m_options;
    std::function<qint64()> m_clockMs;
    RateLimiter m_uploads;
    RateLimiter m_dailyBytes;
    Asset m_css;
    Asset m_flame;
    std::atomic<bool> m_reportedLost = false;
    std::mutex m_firstPageMutex;
    // The first page in each language asked for, and the wall's state it shows.
    struct FirstPage {
        HttpResponse page;
        QByteArray version;
    };
    std::map<QString, FirstPage> m_firstPages;
    // Last, so its threads stop before anything they use goes.
    std::unique_ptr<StoreWorkers> m_workers;
};

} // namespace ember::wall
