// The photo wall's upload on its own, on a fake HTTP client and virtual time:
// when and what it sends, how each kind of ending is told, and that no post
// is lost to a later one or heard from after the upload has gone.

#include "Harness.h"

#include "photos/WallUpload.h"

#include <QBuffer>
#include <QImageReader>

#include <memory>
#include <vector>

namespace ember::test {
namespace {

// Drives one WallUpload through a fake HTTP client and a clock that moves only when a test
// advances it. A test posts a coloured square, advances time until the request shows up in
// http.sent, answers it by hand and then looks at what the callback put in results. The colour
// tells the posts apart once they are JPEG bodies. The upload is held by pointer so that a test
// can destroy it while posts are still open.
class WallUploadTest : public ::testing::Test {
protected:
    ManualClock clock;
    Scheduler scheduler{clock};
    VirtualTime time{clock, scheduler};
    fake::Journal journal;
    fake::FakeHttp http{journal};
    Settings settings;
    std::unique_ptr<WallUpload> upload;
    std::vector<UploadResult> results;

    void SetUp() override {
        settings.photoWallHost = QStringLiteral("wall.test:8080");
        upload = std::make_unique<WallUpload>(scheduler, http, settings);
    }
    static QImage square(QColor colour) {
        QImage image(378, 378, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    }
    void post(QColor colour) {
        upload->post(square(colour), [this](const UploadResult& r) { results.push_back(r); });
    }
    // QBuffer wants a non-const array, though the body is only read here. The sample is taken at
    // the centre, 378 / 2 = 189. JPEG is lossy, so callers compare a channel with a threshold and
    // not with the exact colour.
    static QColor sentColour(const HttpRequest& r) {
        QBuffer body(const_cast<QByteArray*>(&r.body));
        return QImageReader(&body, "jpeg").read().pixelColor(189, 189);
    }
};

TEST_F(WallUploadTest, SendsTheSquareAsTheWholeBodyOfAPostASecondLaterWaitingAMinute) {
    EXPECT_TRUE(upload->configured());
    post(Qt::red);
    EXPECT_TRUE(results.empty());
    // The two steps bracket the one-second delay: nothing at 990 ms, sent by 1010 ms.
    time.advance(990);
    EXPECT_TRUE(http.sent.empty());
    time.advance(20);
    ASSERT_EQ(http.sent.size(), 1u);
    const HttpRequest& r = http.sent[0].request;
    EXPECT_EQ(r.url, "http://wall.test:8080/gallery/saveimg.php");
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.headers,
              (QList<QPair<QByteArray, QByteArray>>{{"Content-type", "application/octet-stream"}}));
    EXPECT_EQ(r.timeoutMs, 60000);
    EXPECT_GT(sentColour(r).red(), 230);
    EXPECT_EQ(upload->underWay(), 1);
    // The answer is a list of form pairs with percent encoding. The base decodes to
    // wall.test/photos, and with the scheme in front and the filename behind it becomes the image
    // path expected below.
    http.answer(fake::FakeHttp::ok("base=wall.test%2Fphotos&filename=a1.jpg"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, UploadOutcome::Posted);
    EXPECT_EQ(results[0].imagePath, "http://wall.test/photos/a1.jpg");
    EXPECT_EQ(upload->underWay(), 0);
}

TEST_F(WallUploadTest, EachEndingIsToldApart) {
    // The status alone does not decide the outcome. "refused" and "no answer in time" both carry
    // status 0 and differ in the last flag, which also turns a reply with status 200 into
    // NoAnswer. A successful 200 whose body holds no pairs is still an ErrorAnswer.
    const struct {
        const char* name;
        HttpReply reply;
        UploadOutcome outcome;
    } cases[] = {
        {"posted", {true, 200, "base=h&filename=x.jpg\r\n", {}}, UploadOutcome::Posted},
        {"refused", {false, 0, {}, "Connection refused"}, UploadOutcome::Unreachable},
        {"no such host", {false, 0, {}, "Host wall.test not found"}, UploadOutcome::Unreachable},
        {"no answer in time",
         {false, 0, {}, "no complete answer within 60000 ms", true},
         UploadOutcome::NoAnswer},
        {"an answer trickled past the time",
         {false, 200, {}, "within 60000 ms", true},
         UploadOutcome::NoAnswer},
        {"500", {false, 500, "oops", "the server answered 500"}, UploadOutcome::ErrorAnswer},
        {"404", {false, 404, {}, "the server answered 404"}, UploadOutcome::ErrorAnswer},
        {"a page, not pairs", {true, 200, "<html></html>", {}}, UploadOutcome::ErrorAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UploadResult r = readWallReply(c.reply);
        EXPECT_EQ(r.outcome, c.outcome);
        // A reason is given for every outcome except Posted, where it must be empty.
        EXPECT_EQ(r.why.isEmpty(), c.outcome == UploadOutcome::Posted) << r.why.toStdString();
    }
}

TEST_F(WallUploadTest, APostIsNotDroppedByALaterOneAndEachIsToldOnce) {
    post(Qt::red);
    time.advance(500);
    post(Qt::blue);
    // Red was posted at 0 ms and blue at 500 ms, so at 1500 ms both delays have run out and each
    // post has its own request.
    time.advance(1000);
    ASSERT_EQ(http.sent.size(), 2u);
    EXPECT_GT(sentColour(http.sent[0].request).red(), 230);
    EXPECT_GT(sentColour(http.sent[1].request).blue(), 230);
    // The first answer belongs to the red post and the second to the blue one, so a failure of the
    // earlier post must not touch the later.
    http.answer({false, 0, {}, QStringLiteral("Connection refused")});
    http.answer(fake::FakeHttp::ok("base=h&filename=b.jpg"));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].outcome, UploadOutcome::Unreachable);
    EXPECT_EQ(results[1].outcome, UploadOutcome::Posted);
    // Both posts have been told their ending, so one more answer must not reach a callback again.
    http.answer(fake::FakeHttp::ok("base=h&filename=c.jpg"));
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(WallUploadTest, WithoutAUsableWallNothingIsSentAndThatIsToldOnTheNextFrame) {
    for (const char* host : {"", "a b/c"}) {
        SCOPED_TRACE(host);
        results.clear();
        // The setting changes under an upload that already exists, so the host has to be looked up
        // at the time of use and not remembered from construction.
        settings.photoWallHost = QString::fromLatin1(host);
        EXPECT_FALSE(upload->configured());
        post(Qt::red);
        // The callback must not run before post() returns, or the caller would be re-entered in
        // the middle of its own call.
        EXPECT_TRUE(results.empty()) << "not inside post()";
        time.advance(50);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].outcome, UploadOutcome::NoWall);
        EXPECT_FALSE(results[0].why.isEmpty());
    }
    // Two seconds is past the usual delay, so a request that was merely waiting would have
    // appeared by now.
    time.advanceSeconds(2);
    EXPECT_TRUE(http.sent.empty());
}

TEST_F(WallUploadTest, AnUploadThatHasGoneSendsNothingMoreAndHearsNoReply) {
    post(Qt::red); // still waiting for its second
    time.advance(1000);
    post(Qt::blue);
    ASSERT_EQ(http.sent.size(), 1u);
    // At this point red has been sent and has no reply, while blue is still waiting, so the upload
    // goes away with one post in each state.
    upload.reset();
    // A callback left in the scheduler would run on a destroyed object at the next advance.
    EXPECT_EQ(scheduler.registrations(), 0);
    time.advanceSeconds(2);
    EXPECT_EQ(http.sent.size(), 1u);
    http.answer(fake::FakeHttp::ok("base=h&filename=a.jpg"));
    EXPECT_TRUE(results.empty());
}

} // namespace
} // namespace ember::test
