#pragma once

#include "wall/Http.h"
#include "wall/PhotoStore.h"
#include "wall/RateLimiter.h"

#include <QList>
#include <QString>

#include <functional>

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

    WallService(PhotoStore& store, WallOptions options, std::function<qint64()> clockMs = nullptr);

    // The base is known only once the server listens (its port may be chosen
    // by the system).
    void setPublicBase(const QString& base) { m_options.publicBase = base; }

    std::optional<HttpResponse> beforeBody(HttpRequest& head) override;
    HttpResponse respond(const HttpRequest& request) override;
    void abandoned(const HttpRequest& head) override;

private:
    struct Asset {
        QByteArray type;
        QByteArray bytes;
        QByteArray etag;
    };

    HttpResponse upload(const HttpRequest& request);
    HttpResponse storeUpload(const HttpRequest& request);
    static HttpResponse tooMany(qint64 retryAfterMs, const QString& line);
    HttpResponse dailyQuotaSpent(qint64 retryAfterMs) const;
    HttpResponse page(QByteArrayView query);
    HttpResponse photo(const HttpRequest& request, QByteArrayView name);
    HttpResponse asset(const HttpRequest& request, const Asset& asset);
    bool isTrustedProxy(const QHostAddress& address) const;
    QHostAddress clientOf(const HttpRequest& request) const;
    void reportFailure(const char* what);

    PhotoStore& m_store;
    WallOptions m_options;
    std::function<qint64()> m_clockMs;
    RateLimiter m_uploads;
    RateLimiter m_dailyBytes;
    Asset m_css;
    Asset m_flame;
    bool m_reportedLost = false;
};

} // namespace ember::wall
