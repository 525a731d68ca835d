#include "wall/WallService.h"

#include "wall/JpegCheck.h"
#include "wall/Log.h"
#include "wall/WallPage.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace ember::wall {

namespace {

constexpr QByteArrayView kUploadPath = "/gallery/saveimg.php";
constexpr QByteArrayView kWallPath = "/gallery/";
constexpr QByteArrayView kPhotoPrefix = "/gallery/photos/";
constexpr QByteArrayView kPhotoSuffix = ".jpg";

// The page runs no script and loads nothing from elsewhere.
constexpr const char* kPagePolicy = "default-src 'none'; img-src 'self'; style-src 'self'; "
                                    "base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

HttpResponse withCommonFields(HttpResponse r) {
    r.with("X-Content-Type-Options", "nosniff");
    r.with("Referrer-Policy", "no-referrer");
    return r;
}

// Refusals are never cached, so a passing 503 or a 404 does not outlive its cause in a browser or
// proxy.
HttpResponse refusal(int status, const QString& line) {
    return withCommonFields(HttpResponse::text(status, line)).with("Cache-Control", "no-store");
}

// HTTP requires a 405 to name the methods that do work, hence the Allow field.
HttpResponse methodNotAllowed(QByteArray allow) {
    return refusal(405,
                   QStringLiteral("this address takes only %1").arg(QString::fromLatin1(allow)))
        .with("Allow", allow);
}

// If-None-Match may list several tags separated by commas, or be "*", which matches whatever is
// there. Without the field nothing matches and the caller sends the full body.
bool etagMatches(const HttpRequest& request, const QByteArray& etag) {
    const QByteArray wanted = request.field("if-none-match");
    if (wanted.isEmpty())
        return false;
    if (wanted.trimmed() == "*")
        return true;
    for (const QByteArray& candidate : wanted.split(','))
        if (candidate.trimmed() == etag)
            return true;
    return false;
}

} // namespace

WallService::WallService(const StoreWorkers::Open& open, WallOptions options,
                         std::function<qint64()> clockMs)
    : m_options(std::move(options)), m_clockMs(std::move(clockMs)),
      m_uploads(m_options.uploadsPerMinute, 60 * 1000, std::size_t(m_options.trackedClients)),
      m_dailyBytes(m_options.dailyBytesPerClient, 24 * 60 * 60 * 1000,
                   std::size_t(m_options.trackedClients)) {
    if (!m_clockMs)
        m_clockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    const auto load = [](const char* path, QByteArray type) {
        QFile file(QString::fromLatin1(path));
        Asset a;
        a.type = std::move(type);
        if (file.open(QIODevice::ReadOnly))
            a.bytes = file.readAll();
        a.etag = '"' +
                 QCryptographicHash::hash(a.bytes, QCryptographicHash::Sha256).toHex().left(20) +
                 '"';
        return a;
    };
    m_css = load(":/wall/wall.css", "text/css; charset=utf-8");
    m_flame = load(":/wall/flame.svg", "image/svg+xml");
    m_workers = std::make_unique<StoreWorkers>(open, m_options.readers, m_options.writers,
                                               m_options.storeWait, m_options.maxStoredBytes);
}

bool WallService::isTrustedProxy(const QHostAddress& address) const {
    return inSubnets(address, m_options.trustedProxies);
}

QHostAddress WallService::clientOf(const HttpRequest& request) const {
    // Every X-Forwarded-For line together, as one list: a client may send a
    // line of its own, and a proxy may add its hop to it or on a line below.
    QByteArray chain;
    for (const auto& [name, value] : request.fields)
        if (name == "x-forwarded-for")
            chain += (chain.isEmpty() ? "" : ",") + value;
    const QList<QByteArray> hops = chain.split(',');
    // From the nearest hop outwards, each trusted proxy vouches for the
    // address before it; the first address no trusted proxy stands for is
    // the client. Anything a client wrote is further out, so it is never
    // reached while a trusted proxy names the hop in between.
    QHostAddress client = request.peer;
    for (auto hop = hops.rbegin(); hop != hops.rend() && isTrustedProxy(client); ++hop) {
        QString text = QString::fromLatin1(hop->trimmed());
        if (text.startsWith(u'[') && text.contains(u']'))
            text = text.mid(1, text.indexOf(u']') - 1);
        const QHostAddress seen(text);
        if (seen.isNull())
            break;
        client = seen;
    }
    return client;
}

std::optional<HttpResponse> WallService::beforeBody(HttpRequest& head) {
    const bool hasBody = head.chunked || head.contentLength.value_or(0) > 0;
    const QByteArrayView path =
        QByteArrayView(head.target)
            .first(head.target.contains('?') ? head.target.indexOf('?') : head.target.size());
    if (path != kUploadPath) {
        if (head.method != Method::Get && head.method != Method::Head)
            return methodNotAllowed("GET, HEAD");
        if (hasBody)
            return refusal(400, QStringLiteral("this address takes no body"));
        return std::nullopt;
    }
    if (head.method != Method::Post)
        return methodNotAllowed("POST");
    if (head.chunked || !head.contentLength)
        return refusal(411, QStringLiteral("send the photo with a Content-Length"));
    if (*head.contentLength == 0)
        return refusal(400, QStringLiteral("the body is empty: send one JPEG photo"));
    const QByteArray type = head.field("content-type").split(';').first().trimmed().toLower();
    if (!type.isEmpty() && type != "application/octet-stream" && type != "image/jpeg")
        return refusal(415, QStringLiteral("send the photo as application/octet-stream"));
    qint64 retryAfterMs = 0;
    const qint64 now = m_clockMs();
    const QHostAddress client = clientOf(head);
    // A client whose day's bytes are spent is told before it sends the body.
    if (!m_dailyBytes.wouldAllow(client, now, 1, &retryAfterMs))
        return dailyQuotaSpent(retryAfterMs);
    if (!m_uploads.allow(client, now, &retryAfterMs))
        return tooMany(retryAfterMs,
                       QStringLiteral("too many photos from your address; try again in %1 s"));
    // Counted now, so uploads under way together cannot pass the limit, and
    // taken back if the photo is not stored after all.
    head.ticket = now;
    return std::nullopt;
}

HttpResponse WallService::tooMany(qint64 retryAfterMs, const QString& line) {
    const qint64 seconds = std::max<qint64>(1, (retryAfterMs + 999) / 1000);
    return refusal(429, line.arg(seconds)).with("Retry-After", QByteArray::number(seconds));
}

HttpResponse WallService::dailyQuotaSpent(qint64 retryAfterMs) const {
    // The quota goes in now; the seconds, as %1 again, in tooMany().
    return tooMany(retryAfterMs, QStringLiteral("your address has stored its %1 KiB for today; "
                                                "try again in %2 s")
                                     .arg(m_options.dailyBytesPerClient / 1024)
                                     .arg(QStringLiteral("%1")));
}

void WallService::abandoned(const HttpRequest& head) {
    if (head.ticket != 0)
        m_uploads.refund(clientOf(head), head.ticket);
}

void WallService::respond(const HttpRequest& request, Responder answer) {
    const qsizetype q = request.target.indexOf('?');
    const QByteArrayView target(request.target);
    const QByteArrayView path = q < 0 ? target : target.first(q);
    const QByteArrayView query = q < 0 ? QByteArrayView() : target.sliced(q + 1);
    if (path == kUploadPath) {
        upload(request, std::move(answer));
        return;
    }
    if (request.method != Method::Get && request.method != Method::Head) {
        answer(methodNotAllowed("GET, HEAD"));
        return;
    }
    if (path == kWallPath) {
        // The page speaks the browser's language, when it is one the page
        // is written in.
        onReader(std::move(answer),
                 [this, query = query.toByteArray(),
                  language = pageLanguage(request.field("accept-language"))](PhotoStore& store) {
                     return page(store, query, language);
                 });
        return;
    }
    if (path.startsWith(kPhotoPrefix) && path.endsWith(kPhotoSuffix)) {
        const QByteArrayView name = path.sliced(kPhotoPrefix.size()).chopped(kPhotoSuffix.size());
        if (!isPhotoName(name)) {
            answer(refusal(404, QStringLiteral("no such photo")));
            return;
        }
        onReader(std::move(answer), [this, request, name = name.toByteArray()](PhotoStore& store) {
            return photo(store, request, name);
        });
        return;
    }
    answer(respondAtOnce(request, path));
}

HttpResponse WallService::respondAtOnce(const HttpRequest& request, QByteArrayView path) const {
    if (path == "/" || path == "/gallery")
        return withCommonFields(HttpResponse::text(301, QStringLiteral("the wall is at /gallery/")))
            .with("Location", "/gallery/");
    if (path == "/gallery/wall.css")
        return asset(request, m_css);
    if (path == "/gallery/flame.svg" || path == "/favicon.ico")
        return asset(request, m_flame);
    return refusal(404, QStringLiteral("nothing here; the wall is at /gallery/"));
}

void WallService::deliver(Responder answer, HttpResponse response) {
    QMetaObject::invokeMethod(
        &m_home,
        [answer = std::move(answer), response = std::move(response)]() mutable {
            answer(std::move(response));
        },
        Qt::QueuedConnection);
}

HttpResponse WallService::busy() {
    return refusal(503, QStringLiteral("the wall is busy; try again shortly"))
        .with("Retry-After", "5");
}

void WallService::onReader(Responder answer, std::function<HttpResponse(PhotoStore&)> work) {
    m_workers->read(
        [this, answer = std::move(answer), work = std::move(work)](PhotoStore* store) mutable {
            deliver(std::move(answer), store ? work(*store) : busy());
        });
}

void WallService::reportFailure(const char* what, const QString& reason) {
    // One line per cause every ten seconds at most: a database that is down
    // would otherwise write one per request.
    Log::shared().write(QString::fromLatin1(what),
                        QStringLiteral("%1 failed: %2")
                            .arg(QString::fromLatin1(what),
                                 reason.isEmpty() ? QStringLiteral("no reason given") : reason));
}

// The photo is checked on a worker, stored by the writer with those waiting
// beside it, and answered on the event thread. Anything but a stored photo
// takes back what the client's limits counted for it.
void WallService::upload(const HttpRequest& request, Responder answer) {
    m_workers->read([this, request, answer = std::move(answer)](PhotoStore* store) mutable {
        const auto refuse = [&](HttpResponse r) {
            abandoned(request);
            deliver(std::move(answer), std::move(r));
        };
        if (!store)
            return refuse(busy());
        const JpegVerdict verdict = checkPhoto(request.body, kPhotoSide);
        if (verdict.kind == JpegVerdict::Kind::NotJpeg)
            return refuse(refusal(415, verdict.reason));
        if (verdict.kind != JpegVerdict::Kind::Accepted)
            return refuse(refusal(422, verdict.reason));
        NewPhoto photo{newPhotoName(), m_clockMs(), verdict.stored};
        // The day's bytes are counted before the photo is stored, so uploads
        // stored together cannot pass the quota, and taken back if it is not.
        const QHostAddress client = clientOf(request);
        const qint64 size = photo.jpeg.size();
        const qint64 at = photo.arrived;
        qint64 retryAfterMs = 0;
        if (!m_dailyBytes.allow(client, at, &retryAfterMs, size))
            return refuse(dailyQuotaSpent(retryAfterMs));
        const QString name = photo.name;
        m_workers->write(std::move(photo),
                         [this, request, client, at, size, name, answer = std::move(answer)](
                             PhotoStore::AddResult result, const QString& error) mutable {
                             if (result != PhotoStore::AddResult::Stored) {
                                 m_dailyBytes.refund(client, at, size);
                                 abandoned(request);
                             }
                             deliver(std::move(answer), uploadAnswer(result, error, name));
                         });
    });
}

HttpResponse WallService::uploadAnswer(PhotoStore::AddResult result, const QString& error,
                                       const QString& name) {
    switch (result) {
    case PhotoStore::AddResult::Stored:
        break;
    case PhotoStore::AddResult::Full:
        return refusal(507, QStringLiteral("the wall is full; it takes no more photos for now"));
    case PhotoStore::AddResult::Lost:
        // Said once: nothing changes until an operator restarts the wall.
        if (!m_reportedLost.exchange(true))
            Log::shared().write(QStringLiteral("lost"), error);
        return refusal(503, QStringLiteral("the photo could not be stored; try again later"))
            .with("Retry-After", "300");
    case PhotoStore::AddResult::Failed:
        reportFailure("storing a photo", error);
        return refusal(503, QStringLiteral("the photo could not be stored; try again later"))
            .with("Retry-After", "30");
    }
    QUrlQuery reply;
    reply.addQueryItem(QStringLiteral("base"), m_options.publicBase);
    reply.addQueryItem(QStringLiteral("filename"), name + QStringLiteral(".jpg"));
    HttpResponse r = withCommonFields(HttpResponse());
    r.contentType = "application/x-www-form-urlencoded";
    r.body = reply.query(QUrl::FullyEncoded).toUtf8();
    r.with("Cache-Control", "no-store");
    return r;
}

HttpResponse WallService::page(PhotoStore& store, QByteArrayView query, const QString& language) {
    std::optional<PageCursor> after;
    if (!query.isEmpty()) {
        const QString before =
            QUrlQuery(QString::fromLatin1(query)).queryItemValue(QStringLiteral("before"));
        if (!before.isEmpty()) {
            after = parseCursor(before.toLatin1());
            if (!after)
                return refusal(400, QStringLiteral("that is not a page of the wall"));
        }
    }
    // The first page, the one nearly everyone asks for, is rendered once
    // for each state of the wall.
    std::optional<QByteArray> version;
    if (!after) {
        version = store.version();
        const std::lock_guard lock(m_firstPageMutex);
        if (const auto cached = m_firstPages.find(language);
            version && cached != m_firstPages.end() && cached->second.version == *version)
            return cached->second.page;
    }
    // One photo more than a page tells whether there are older ones.
    std::optional<std::vector<PhotoEntry>> photos = store.page(after, kPageSize + 1);
    if (!photos) {
        reportFailure("reading the wall", store.error());
        return refusal(503, QStringLiteral("the wall cannot be shown just now; try again later"));
    }
    std::optional<PageCursor> older;
    if (photos->size() > std::size_t(kPageSize)) {
        photos->resize(kPageSize);
        older = PageCursor{photos->back().arrived, photos->back().name};
    }
    HttpResponse r = withCommonFields(HttpResponse());
    r.contentType = "text/html; charset=utf-8";
    r.body = renderWallPage(*photos, older, !after, kPhotoSide, language);
    r.with("Content-Language", language.toLatin1());
    // A cache keeps one page per language asked for.
    r.with("Vary", "Accept-Language");
    // Always asked again, so a removed photo leaves the page at once.
    r.with("Cache-Control", "no-cache");
    r.with("Content-Security-Policy", kPagePolicy);
    if (version) {
        const std::lock_guard lock(m_firstPageMutex);
        m_firstPages[language] = {r, *version};
    }
    return r;
}

HttpResponse WallService::photo(PhotoStore& store, const HttpRequest& request,
                                QByteArrayView name) {
    // A name is given once and its bytes never change: the name is a strong
    // validator, and the photo may be kept by any cache for as long as it likes.
    const QByteArray etag = '"' + name.toByteArray() + '"';
    const auto cached = [&](HttpResponse r) {
        r.with("ETag", etag);
        r.with("Cache-Control", "public, max-age=31536000, immutable");
        return r;
    };
    bool failed = false;
    const std::optional<QByteArray> bytes = store.photo(QString::fromLatin1(name), &failed);
    if (failed) {
        reportFailure("reading a photo", store.error());
        return refusal(503, QStringLiteral("the photo cannot be read just now; try again later"));
    }
    if (!bytes)
        return refusal(404, QStringLiteral("no such photo"));
    if (etagMatches(request, etag))
        return cached(withCommonFields(HttpResponse{304, {}, {}, {}, false}));
    HttpResponse r = withCommonFields(HttpResponse());
    r.contentType = "image/jpeg";
    r.body = *bytes;
    return cached(std::move(r));
}

HttpResponse WallService::asset(const HttpRequest& request, const Asset& a) const {
    HttpResponse r = withCommonFields(HttpResponse());
    if (etagMatches(request, a.etag)) {
        r.status = 304;
    } else {
        r.contentType = a.type;
        r.body = a.bytes;
    }
    r.with("ETag", a.etag);
    r.with("Cache-Control", "public, max-age=3600");
    if (a.type.startsWith("image/svg"))
        r.with("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'");
    return r;
}

} // namespace ember::wall
