// Uploads and what is served, over real HTTP against the running server on
// each database: the app's round trip, every kind of bad input, paths that try
// to reach something else, caching, and the pages of the wall.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/JpegCheck.h"
#include "wall/WallPage.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>

namespace ember::wall::test {
namespace {

using UploadTest = WallTest;

// Anchored at both ends, so a name with a path in front or a second extension fails.
const QRegularExpression kPhotoFile(QStringLiteral("^[a-z2-7]{26}\\.jpg$"));

// The photo addresses on a page, in page order.
QStringList photosOnPage(const QByteArray& html) {
    // The pattern spells out size and lazy loading too, so a page that changes any of these yields
    // no names and the list comparisons in the tests fail.
    static const QRegularExpression img(
        QStringLiteral("<img src=\"photos/([a-z2-7]{26}\\.jpg)\" width=\"378\" height=\"378\" "
                       "loading=\"lazy\""));
    QStringList names;
    for (const auto& m : img.globalMatch(QString::fromUtf8(html)))
        names << m.captured(1);
    return names;
}

// Runs a local event loop until the reply finishes or 20 s have passed. A timeout gives an empty
// array, just as an empty body does, so callers check the reply's error as well.
QByteArray waitFor(QNetworkReply* reply) {
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is also the timer's context, so a timeout that comes after the loop is gone is
    // dropped.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // A reply that has already finished does not signal again; entering the loop then would wait
    // out the whole 20 s.
    if (!reply->isFinished())
        loop.exec();
    return reply->isFinished() ? reply->readAll() : QByteArray();
}

TEST_P(UploadTest, AnAppPhotoRoundTripsToItsAddressAndTopsTheWall) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    QNetworkAccessManager network;
    // Shorter than the 20 s in waitFor, so a stalled transfer ends as an error on the reply, with
    // a text to print, before the loop gives up.
    network.setTransferTimeout(10000);

    QStringList addresses;
    // The page is read after each upload, so the second pass shows that the newer photo is placed
    // before the older one.
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        const QByteArray jpeg = dishPhoto(seed);
        // Exactly what the app sends.
        QNetworkRequest post(
            QUrl(QStringLiteral("http://127.0.0.1:%1/gallery/saveimg.php").arg(wall->port())));
        post.setRawHeader("Content-type", "application/octet-stream");
        std::unique_ptr<QNetworkReply> reply(network.post(post, jpeg));
        const QByteArray body = waitFor(reply.get());
        ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

        const QUrlQuery answer(QString::fromUtf8(body));
        const QString base = answer.queryItemValue(QStringLiteral("base"));
        const QString filename = answer.queryItemValue(QStringLiteral("filename"));
        EXPECT_EQ(base, QStringLiteral("127.0.0.1:%1/gallery/photos").arg(wall->port()));
        EXPECT_TRUE(kPhotoFile.match(filename).hasMatch()) << filename.toStdString();

        // The address the app logs serves the same picture.
        std::unique_ptr<QNetworkReply> served(
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://") + base + u'/' + filename))));
        const QByteArray bytes = waitFor(served.get());
        ASSERT_EQ(served->error(), QNetworkReply::NoError);
        EXPECT_EQ(served->header(QNetworkRequest::ContentTypeHeader).toString(), "image/jpeg");
        // Pixels are compared and not bytes: the served file may be written differently from the
        // upload, but it must decode to the same picture.
        const QImage picture = decoded(bytes);
        EXPECT_EQ(picture.size(), QSize(378, 378));
        EXPECT_EQ(picture, decoded(jpeg));
        // Prepending keeps the expected list newest first, the order the page must show.
        addresses.prepend(filename);

        const Reply page = get(wall->port(), "/gallery/");
        ASSERT_EQ(page.status, 200);
        EXPECT_EQ(page.field("content-type"), "text/html; charset=utf-8");
        EXPECT_EQ(photosOnPage(page.body), addresses);
    }
}

TEST_P(UploadTest, TakesEveryKindOfAppPhotoAndServesItWithoutMetadata) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QImage picture = dishPicture(5);
    // Readable text, so a plain byte search in the served file finds it if the comment segment was
    // kept.
    const QByteArray secret = "GPS 51.5007N 0.1246W, camera serial 12345";
    struct Case {
        const char* name;
        QByteArray jpeg;
    };
    const Case cases[] = {
        {"baseline", encodeJpeg(picture)},
        {"progressive", encodeJpeg(picture, JpegKind::Progressive)},
        {"grey", encodeJpeg(picture, JpegKind::Grey)},
        {"with metadata", withComment(encodeJpeg(picture), secret)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = upload(wall->port(), c.jpeg);
        ASSERT_EQ(r.status, 200) << r.body.toStdString();
        const Reply served = get(wall->port(), "/gallery/photos/" + uploadedName(r).toLatin1());
        ASSERT_EQ(served.status, 200);
        // Each case is compared with its own upload and not with the drawn picture, because
        // encoding loses detail and the grey case loses its colour.
        EXPECT_EQ(decoded(served.body), decoded(c.jpeg));
        EXPECT_FALSE(served.body.contains(secret));
    }
    // The first and last case hold the same picture, so a count of four also shows that a repeated
    // picture is kept as a photo of its own.
    EXPECT_EQ(allPhotos().size(), std::size(cases));
}

TEST_P(UploadTest, RefusesEverythingButAnAppPhotoAndStoresNothing) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray good = dishPhoto(3);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        dishPicture(3).save(&buffer, "PNG");
    }
    const QByteArray octets = "Content-type: application/octet-stream";
    struct Case {
        const char* name;
        QByteArray request;
        int status;
    };
    // The field list is taken by value, so each case adds to its own copy. Connection: close asks
    // the server to end the connection after its one answer.
    const auto post = [&](const QByteArray& body, QList<QByteArray> fields = {}) {
        fields << "Connection: close";
        return requestBytes("POST", "/gallery/saveimg.php", body, fields);
    };
    // The damaged files are built to get past simple checks. The one with its middle cut out joins
    // the first half to the last quarter, so it still ends with the end marker. The overwritten
    // one keeps the first half, fills up with 0x55 and puts the end marker back; for an even size
    // its length is unchanged: 1000 bytes become 500 + 498 + 2. The chunked case frames its body
    // by hand: the size in hex, the bytes, then a zero chunk.
    const Case cases[] = {
        {"an empty body", post({}, {octets}), 400},
        {"text", post("hello, wall\n", {octets}), 415},
        {"a PNG", post(png, {octets}), 415},
        {"a truncated JPEG", post(good.left(good.size() / 2), {octets}), 422},
        {"a JPEG with its middle cut out",
         post(good.left(good.size() / 2) + good.right(good.size() / 4), {octets}), 422},
        {"a JPEG with its scan overwritten",
         post(good.left(good.size() / 2) + QByteArray(good.size() / 2 - 2, '\x55') + "\xFF\xD9",
              {octets}),
         422},
        {"a 379 x 378 JPEG", post(encodeJpeg(dishPicture(3, 379, 378)), {octets}), 422},
        {"a 20000 x 20000 JPEG header", post(withFrameSize(good, 20000, 20000), {octets}), 422},
        {"a CMYK JPEG", post(encodeJpeg(dishPicture(3), JpegKind::Cmyk), {octets}), 422},
        {"an extended sequential JPEG", post(withFrameMarker(good, 0xC1), {octets}), 422},
        {"a JPEG with a file glued on", post(good + png, {octets}), 422},
        {"a JPEG as a form", post(good, {"Content-type: application/x-www-form-urlencoded"}), 415},
        {"a JPEG without a length",
         requestBytes("POST", "/gallery/saveimg.php",
                      QByteArray::number(good.size(), 16) + "\r\n" + good + "\r\n0\r\n\r\n",
                      {octets, "Transfer-Encoding: chunked", "Connection: close"}, false),
         411},
        {"GET on the upload address",
         requestBytes("GET", "/gallery/saveimg.php", {}, {"Connection: close"}), 405},
        {"a header past 16 KiB", post(good, {octets, "X-Filler: " + QByteArray(17 * 1024, 'x')}),
         431},
        {"not HTTP", "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03garbage\r\n\r\n", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new connection, so an answer or a close left over from one refusal
        // cannot affect the next case.
        std::optional<RawConnection> connection = RawConnection::open(wall->port());
        ASSERT_TRUE(connection);
        ASSERT_TRUE(connection->send(c.request));
        const Reply r = connection->read();
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        EXPECT_EQ(r.field("content-type"), "text/plain; charset=utf-8");
        // One line of reason.
        EXPECT_TRUE(r.body.endsWith('\n') && r.body.count('\n') == 1 && r.body.size() > 5)
            << r.body.toStdString();
    }
    // Checked once for all cases together, so a failure here means that one of them stored
    // something but does not tell which.
    EXPECT_TRUE(allPhotos().empty());
    EXPECT_EQ(store().storedBytes(), 0);
}

TEST_P(UploadTest, StopsReadingABodyTheHeaderSaysIsTooLarge) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    // Only the header has to claim this size: 104857600 bytes, or 1600 chunks of 64 KiB.
    constexpr qint64 claimed = 100 * 1024 * 1024;
    std::optional<RawConnection> c = RawConnection::open(wall->port());
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->send("POST /gallery/saveimg.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-type: application/octet-stream\r\nContent-Length: " +
                        QByteArray::number(claimed) + "\r\n\r\n"));
    // Keep sending the body until the server answers, for at most 10 s and
    // never more than it claims. A server that read it all would let all
    // 100 MiB through before answering.
    const QByteArray chunk(64 * 1024, '\xAB');
    qint64 sent = 0;
    const auto deadline = Clock::now() + 10s;
    // Waiting 0 ms only polls, so sending goes on at full speed and stops once there is something
    // to read.
    while (sent < claimed && Clock::now() < deadline && !c->readableWithin(0ms)) {
        // A call may take less than a whole chunk, so the last piece is cut to what remains of the
        // claimed length.
        const qint64 n =
            c->sendSome(chunk.constData(), std::min<qint64>(chunk.size(), claimed - sent));
        // A failed send is not a test failure in itself: the server may have closed its side
        // already, and its answer is read below.
        if (n < 0)
            break;
        sent += n;
        // Nothing could be sent just now, so this pauses for up to 10 ms instead of spinning. The
        // result is ignored because the loop condition polls again.
        if (n == 0)
            c->readableWithin(10ms);
    }
    const Reply r = c->read();
    EXPECT_EQ(r.status, 413) << r.body.toStdString();
    // A quarter is 25 MiB. It leaves room for bytes that sit in socket buffers, which count as
    // sent although the server never read them.
    EXPECT_LT(sent, claimed / 4) << "the server read " << sent << " bytes before answering";
    // The rest of the body never arrives, so the connection cannot carry another request and has
    // to be closed.
    EXPECT_TRUE(c->closedWithin(5s));
    EXPECT_TRUE(allPhotos().empty());
}

TEST_P(UploadTest, ServesNothingButStoredPhotosAndThePagesOwnAssets) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray name = uploadedName(upload(wall->port(), dishPhoto(4))).toLatin1();
    ASSERT_FALSE(name.isEmpty());
    // Drops the four characters of .jpg, so the cases can put other endings on a name that does
    // exist.
    const QByteArray stem = name.chopped(4);
    struct Case {
        QByteArray method;
        QByteArray target;
        int status;
    };
    // Other spellings of the stored photo's address, such as upper case, a trailing slash or %2e
    // for the dot, must give 404 as well: only the exact name counts. The climbing paths come
    // plain, partly encoded and fully encoded, so decoding at any stage must not open a way out of
    // the gallery.
    const Case cases[] = {
        {"GET", "/gallery/photos/" + name, 200},
        {"GET", "/gallery/wall.css", 200},
        {"GET", "/gallery/flame.svg", 200},
        {"GET", "/gallery/photos/" + newPhotoName().toLatin1() + ".jpg", 404},
        {"GET", "/gallery/photos/" + stem.toUpper() + ".jpg", 404},
        {"GET", "/gallery/photos/" + name + "/", 404},
        {"GET", "/gallery/photos/" + stem + ".JPG", 404},
        {"GET", "/gallery/photos/" + stem + "%2ejpg", 404},
        {"GET", "/gallery/photos/" + name + "%00", 404},
        {"GET", "/gallery/photos/", 404},
        {"GET", "/gallery/../etc/passwd", 404},
        {"GET", "/gallery/photos/../../../../etc/passwd", 404},
        {"GET", "/gallery/photos/%2e%2e/%2e%2e/%2e%2e/etc/passwd", 404},
        {"GET", "/gallery/photos/%2E%2E%2F%2E%2E%2Fdata%2Fwall.db", 404},
        {"GET", "/gallery/%2e%2e/data/wall.db", 404},
        {"GET", "/gallery/photos/..%2f..%2fdata%2fwall.db", 404},
        {"GET", "/data/wall.db", 404},
        {"GET", "/gallery/wall.db", 404},
        {"GET", "//etc/passwd", 404},
        {"GET", "http://127.0.0.1/etc/passwd", 404},
        {"GET", "/gallery/?before=../../etc", 400},
        {"GET", "/gallery", 301},
        {"DELETE", "/gallery/photos/" + name, 405},
        {"PUT", "/gallery/photos/" + stem + "x.jpg", 405},
        {"POST", "/gallery/", 405},
        {"GET", "/gallery/?body", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.toStdString() + " " + c.target.toStdString());
        // Requests other than GET carry a photo, so a write that got through would have something
        // to store. The GET ending in ?body carries one too and must be refused for it.
        const Reply r =
            request(wall->port(), c.method, c.target,
                    c.method == "GET" && !c.target.endsWith("?body") ? QByteArray() : dishPhoto(4));
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        // These texts begin an SQLite file and a typical passwd file, so leaked content is noticed
        // whatever the status is.
        EXPECT_FALSE(r.body.contains("SQLite format") || r.body.contains("root:"));
    }
    // Just the photo uploaded at the start: DELETE removed nothing, and PUT and POST added
    // nothing.
    EXPECT_EQ(allPhotos().size(), 1u);
}

TEST_P(UploadTest, AnswersRequestsSentTogetherOnOneConnectionInOrder) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(9);
    std::optional<RawConnection> c = RawConnection::open(wall->port());
    ASSERT_TRUE(c);
    // Three requests in one write: each is answered in turn, none taken for
    // part of another.
    ASSERT_TRUE(
        c->send(requestBytes("GET", "/gallery/wall.css") +
                requestBytes("POST", "/gallery/saveimg.php", jpeg,
                             {"Content-type: application/octet-stream"}) +
                requestBytes("GET", "/gallery/photos/" + newPhotoName().toLatin1() + ".jpg")));
    // Each read takes the next answer off the connection, so these expectations must stay in the
    // order of the requests.
    EXPECT_EQ(c->read().field("content-type"), "text/css; charset=utf-8");
    const Reply uploaded = c->read();
    EXPECT_EQ(uploaded.status, 200);
    // The 404 also shows that the server went on right behind the last byte of the JPEG. Had it
    // taken too much or too little, this request would have been lost or garbled.
    EXPECT_EQ(c->read().status, 404);

    // A client that asks first whether the photo is welcome gets the go-ahead
    // before it sends the body, on the same connection.
    ASSERT_TRUE(c->send("POST /gallery/saveimg.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                        "Content-type: application/octet-stream\r\nExpect: 100-continue\r\n"
                        "Content-Length: " +
                        QByteArray::number(jpeg.size()) + "\r\n\r\n"));
    // The 100 is only an interim answer. The body must wait for it, and the final status comes as
    // a second answer after the body.
    EXPECT_EQ(c->read().status, 100);
    ASSERT_TRUE(c->send(jpeg));
    EXPECT_EQ(c->read().status, 200);
    // Both uploads carried the same bytes and still count as two photos.
    EXPECT_EQ(allPhotos().size(), 2u);
}

TEST_P(UploadTest, PhotosAreImmutableAndValidatedByTheirName) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(6);
    const QByteArray target =
        "/gallery/photos/" + uploadedName(upload(wall->port(), jpeg)).toLatin1();

    const Reply full = get(wall->port(), target);
    ASSERT_EQ(full.status, 200);
    EXPECT_EQ(full.field("content-type"), "image/jpeg");
    const std::string etag = full.field("etag");
    // More than two characters, so there is something between the quotes.
    EXPECT_TRUE(etag.size() > 2 && etag.front() == '"' && etag.back() == '"') << etag;
    EXPECT_NE(full.field("cache-control").find("immutable"), std::string::npos);
    // 31536000 seconds are 365 days.
    EXPECT_NE(full.field("cache-control").find("max-age=31536000"), std::string::npos);

    // Sends the tag back exactly as received, quotes included, as a browser does when it checks
    // its copy.
    const Reply again =
        get(wall->port(), target, {"If-None-Match: " + QByteArray::fromStdString(etag)});
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.isEmpty());
    EXPECT_EQ(again.field("content-length"), "");
    EXPECT_EQ(again.field("etag"), etag);

    // HEAD must announce the length that GET has just delivered, while sending no body.
    const Reply head = request(wall->port(), "HEAD", target);
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.field("content-length"), std::to_string(full.body.size()));
    EXPECT_TRUE(head.body.isEmpty());

    // The page itself is always asked again, so removals show at once.
    EXPECT_EQ(get(wall->port(), "/gallery/").field("cache-control"), "no-cache");
}

TEST_P(UploadTest, OlderPagesFollowFromTheNewestWithoutRepeatsOrGaps) {
    // 125 photos, many arriving in the same millisecond.
    const QByteArray jpeg = checkPhoto(dishPhoto(8), 378).stored;
    // The photos are added through the store and not uploaded, so the test can set their times
    // itself.
    std::vector<NewPhoto> photos;
    // Dividing by 4 gives four photos in a row the same time. Newest first, photo 124 stands alone
    // and 14 full groups follow, which makes 57; the first page then takes three of the next group
    // and leaves one for the second page. Paging by time alone would repeat or lose photos there.
    for (int i = 0; i < 125; ++i)
        photos.push_back({newPhotoName(), 1'700'000'000'000 + i / 4, jpeg});
    ASSERT_EQ(store().add(photos, 1 << 30), PhotoStore::AddResult::Stored);
    // The expected order is the store's own, so the test need not know how photos with equal times
    // are sorted.
    QStringList expected;
    for (const PhotoEntry& p : allPhotos())
        expected << p.name + QStringLiteral(".jpg");
    auto wall = startWall();
    ASSERT_TRUE(wall->started());

    QStringList seen;
    QByteArray target = "/gallery/";
    std::vector<qsizetype> pageSizes;
    // Three pages are expected. The limit of five ends the test if a page should link to itself.
    for (int pages = 0; pages < 5 && !target.isEmpty(); ++pages) {
        const Reply page = get(wall->port(), target);
        ASSERT_EQ(page.status, 200) << target.toStdString();
        const QStringList names = photosOnPage(page.body);
        pageSizes.push_back(names.size());
        seen += names;
        EXPECT_EQ(page.body.contains("href=\"./\""), pages > 0) << "a link back to the newest";
        static const QRegularExpression older(QStringLiteral("href=\"(\\?before=[^\"]+)\""));
        const QRegularExpressionMatch m = older.match(QString::fromUtf8(page.body));
        // The link is relative and begins with ?before=, so the gallery's path goes in front. A
        // page without such a link is the last one and ends the loop.
        target = m.hasMatch() ? "/gallery/" + m.captured(1).toLatin1() : QByteArray();
    }
    EXPECT_EQ(pageSizes, (std::vector<qsizetype>{60, 60, 5}));
    // Comparing the joined pages with the whole list finds repeats, gaps and wrong order at once.
    EXPECT_EQ(seen, expected);
}

WALL_ON_EVERY_BACKEND(UploadTest);

} // namespace
} // namespace ember::wall::test
