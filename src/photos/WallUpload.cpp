/*
 * Sends a photo to the wall over HTTP and turns whatever comes back into one UploadResult. post()
 * counts the upload and schedules it, send() encodes and transmits it, and readWallReply() judges
 * the reply. Each way an upload can end lowers m_underWay just before it calls done, so underWay()
 * read inside done no longer counts that upload. A new way to end must do both, once.
 */
#include "photos/WallUpload.h"

#include "photos/Jpeg.h"
#include "platform/UrlEncoded.h"

#include <QUrl>

#include <map>

namespace ember {

namespace {

// Servers often end a text reply with a line break, which isUrlEncoded() would reject as a
// character outside the printable range.
QByteArray withoutLineEnds(QByteArray body) {
    while (body.endsWith('\n') || body.endsWith('\r'))
        body.chop(1);
    return body;
}

// A reply in the form encoding: name=value pairs joined by "&", in the
// characters that encoding uses. A page of HTML, a bare word or binary
// noise is not one.
bool isUrlEncoded(const QByteArray& body) {
    if (body.isEmpty())
        return false;
    // Bytes above 127 fail on either kind of char: as negative values they are below the space, as
    // positive ones above the tilde.
    for (const char c : body)
        if (c <= ' ' || c > '~')
            return false;
    // An index of -1 means no equals sign and 0 means an empty name; both are refused. Empty
    // pieces pass, so "a=1&&b=2" is accepted.
    for (const QByteArray& pair : body.split('&'))
        if (!pair.isEmpty() && pair.indexOf('=') <= 0)
            return false;
    return true;
}

// Used by both configured() and send(), so the address that is checked is built the same way as
// the one that is used.
QString uploadUrl(const Settings& settings) {
    return QStringLiteral("http://") + settings.photoWallHost +
           QString::fromLatin1(WallUpload::kPath);
}

} // namespace

UploadResult readWallReply(const HttpReply& reply) {
    if (!reply.completed) {
        const QString why =
            reply.error.isEmpty() ? QStringLiteral("status %1").arg(reply.status) : reply.error;
        // Tested before the status, so a timeout counts as NoAnswer even if a status had arrived.
        if (reply.timedOut)
            return {UploadOutcome::NoAnswer, {}, why};
        // An answer with a status came from the wall; none at all means the
        // wall was never reached.
        return {
            reply.status != 0 ? UploadOutcome::ErrorAnswer : UploadOutcome::Unreachable, {}, why};
    }
    const QByteArray body = withoutLineEnds(reply.body);
    if (!isUrlEncoded(body))
        return {UploadOutcome::ErrorAnswer,
                {},
                QStringLiteral("the wall's reply is not name=value pairs")};
    const std::map<QString, QString> pairs = parseUrlEncoded(body);
    const auto value = [&](const QString& key) {
        const auto it = pairs.find(key);
        return it == pairs.end() ? QString() : it->second;
    };
    // A reply without either pair is still the wall's yes; only the
    // address is incomplete.
    return {UploadOutcome::Posted,
            QStringLiteral("http://") + value(QStringLiteral("base")) + u'/' +
                value(QStringLiteral("filename")),
            {}};
}

WallUpload::WallUpload(Scheduler& scheduler, HttpClient& http, const Settings& settings)
    : m_scheduler(scheduler), m_http(http), m_settings(settings) {}

WallUpload::~WallUpload() = default;

// The returned callable holds m_life weakly. Once the upload is destroyed the reference has
// expired and fn, with its captured this, is not run.
template <typename F> auto WallUpload::guarded(F fn) {
    return [life = std::weak_ptr<char>(m_life), fn = std::move(fn)](auto&&... args) {
        if (!life.expired())
            fn(std::forward<decltype(args)>(args)...);
    };
}

bool WallUpload::configured() const {
    if (m_settings.photoWallHost.isEmpty())
        return false;
    const QUrl parsed(uploadUrl(m_settings), QUrl::StrictMode);
    // Comparing the path catches a host setting that holds more than a host: "h/x" gives the path
    // "/x/gallery/saveimg.php" and is refused, while "h:8080" passes.
    return parsed.isValid() && !parsed.host().isEmpty() && parsed.path() == kPath;
}

void WallUpload::post(QImage picture, std::function<void(const UploadResult&)> done) {
    ++m_underWay;
    std::erase_if(m_waiting, [](const CallHandle& h) { return !h.active(); });
    const bool wall = configured();
    const double delay = wall ? kDelaySeconds : 0;
    // Even a delay of 0 goes through the scheduler, which keeps done from running inside post().
    // Whether there is a wall is decided at the time of the call and captured.
    m_waiting.push_back(m_scheduler.callLater(
        delay, [this, wall, picture = std::move(picture), done = std::move(done)] {
            if (wall) {
                send(picture, done);
                return;
            }
            --m_underWay;
            const QString host = m_settings.photoWallHost;
            done({UploadOutcome::NoWall,
                  {},
                  host.isEmpty()
                      ? QStringLiteral("no photo wall is configured (photoWallHost)")
                      : QStringLiteral("the photo wall's host \"%1\" is not a host").arg(host)});
        }));
}

void WallUpload::send(const QImage& picture, const std::function<void(const UploadResult&)>& done) {
    const QByteArray jpeg = encodeJpeg(picture, kJpegQuality);
    if (jpeg.isEmpty()) {
        --m_underWay;
        done({UploadOutcome::NotEncoded, {}, QStringLiteral("the photo could not be encoded")});
        return;
    }
    HttpRequest request{
        uploadUrl(m_settings), "POST", {{"Content-type", "application/octet-stream"}}, jpeg};
    request.timeoutMs = kReplyTimeoutMs;
    m_http.send(request, guarded([this, done](const HttpReply& reply) {
                    --m_underWay;
                    done(readWallReply(reply));
                }));
}

} // namespace ember
