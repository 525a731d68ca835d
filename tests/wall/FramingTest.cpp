// How the server reads where one request ends and the next begins. A head
// that two servers could frame differently is refused and the connection
// closed, so nothing a client sends after it is taken for a request of its
// own; a refused request whose body was never read closes the connection too.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

namespace ember::wall::test {
namespace {

using FramingTest = WallTest;

TEST_P(FramingTest, RefusesAmbiguousFramingAndReadsNothingAfterIt) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(21);
    const QByteArray octets = "Content-type: application/octet-stream";
    const QByteArray length = "Content-Length: " + QByteArray::number(jpeg.size());
    const QByteArray chunkedBody =
        QByteArray::number(jpeg.size(), 16) + "\r\n" + jpeg + "\r\n0\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray request;
        int status;
        bool kept; // the connection goes on to the next request
    };
    const Case cases[] = {
        {"a plain request", requestBytes("GET", "/gallery/wall.css"), 200, true},
        {"HTTP/1.0 without a Host", "GET /gallery/wall.css HTTP/1.0\r\n\r\n", 200, false},
        {"a length and an identity coding",
         requestBytes("POST", "/gallery/saveimg.php", jpeg,
                      {octets, "Transfer-Encoding: identity", length}, false),
         400, false},
        {"a length after chunked",
         requestBytes("POST", "/gallery/saveimg.php", chunkedBody,
                      {octets, "Transfer-Encoding: chunked", length}, false),
         400, false},
        {"a length before chunked",
         requestBytes("POST", "/gallery/saveimg.php", chunkedBody,
                      {octets, length, "Transfer-Encoding: chunked"}, false),
         400, false},
        {"an unknown coding", requestBytes("GET", "/gallery/", {}, {"Transfer-Encoding: gzip"}),
         501, false},
        {"chunked twice",
         requestBytes("POST", "/gallery/saveimg.php", chunkedBody,
                      {octets, "Transfer-Encoding: chunked, chunked"}, false),
         501, false},
        {"chunked on two lines",
         requestBytes("POST", "/gallery/saveimg.php", chunkedBody,
                      {octets, "Transfer-Encoding: gzip", "Transfer-Encoding: chunked"}, false),
         501, false},
        {"no Host", "GET /gallery/wall.css HTTP/1.1\r\n\r\n", 400, false},
        {"two Hosts", requestBytes("GET", "/gallery/wall.css", {}, {"Host: 127.0.0.2"}), 400,
         false},
        {"a refused type with its body unread",
         requestBytes("POST", "/gallery/saveimg.php", jpeg, {"Content-type: text/plain"}), 415,
         false},
        {"a body where none is taken", requestBytes("POST", "/gallery/", jpeg), 405, false},
        {"a body on a GET", requestBytes("GET", "/gallery/wall.css", jpeg), 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RawConnection> conn = RawConnection::open(wall->port());
        ASSERT_TRUE(conn);
        // A second request right behind the first, as a smuggler would hide it.
        ASSERT_TRUE(conn->send(c.request + requestBytes("GET", "/gallery/flame.svg")));
        const Reply first = conn->read(5s);
        EXPECT_EQ(first.status, c.status) << first.body.toStdString();
        const Reply second = conn->read(3s);
        if (c.kept) {
            EXPECT_EQ(second.status, 200);
            EXPECT_EQ(second.field("content-type"), "image/svg+xml");
        } else {
            EXPECT_EQ(second.status, 0) << "answered a request sent after " << c.name;
            EXPECT_TRUE(conn->closedWithin(5s));
        }
    }
    EXPECT_TRUE(allPhotos().empty());
}

WALL_ON_EVERY_BACKEND(FramingTest);

} // namespace
} // namespace ember::wall::test
