// The abuse limits, each set low for the test: uploads per client address,
// the stored-size cap, slow clients, and the number of connections.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/JpegCheck.h"

#include <thread>

namespace ember::wall::test {
namespace {

using LimitsTest = WallTest;

TEST_P(LimitsTest, CountsUploadsPerClientAddressAndRefusesPastTheLimit) {
    auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("3"),
                           QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.9")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(10);
    struct Case {
        const char* name;
        const char* source;
        QList<QByteArray> fields;
        int status;
    };
    const Case cases[] = {
        {"a first client", "127.0.0.2", {}, 200},
        {"the same client", "127.0.0.2", {}, 200},
        {"the same client again", "127.0.0.2", {}, 200},
        {"the same client once too often", "127.0.0.2", {}, 429},
        {"another client", "127.0.0.3", {}, 200},
        // A client cannot escape its count by claiming to be someone else...
        {"the first client as another", "127.0.0.2", {"X-Forwarded-For: 192.0.2.77"}, 429},
        // ...but behind a trusted proxy each client it names is counted apart.
        {"behind the proxy", "127.0.0.9", {"X-Forwarded-For: 192.0.2.10"}, 200},
        {"behind the proxy again", "127.0.0.9", {"X-Forwarded-For: 192.0.2.10"}, 200},
        {"behind the proxy, a third", "127.0.0.9", {"X-Forwarded-For: 192.0.2.10"}, 200},
        {"behind the proxy, too often",
         "127.0.0.9",
         {"X-Forwarded-For: 203.0.113.5, 192.0.2.10"},
         429},
        {"behind the proxy, another", "127.0.0.9", {"X-Forwarded-For: 192.0.2.11"}, 200},
    };
    std::size_t stored = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = upload(wall->port(), jpeg, c.source, c.fields);
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        if (c.status == 429) {
            const int retry = std::atoi(r.field("retry-after").c_str());
            EXPECT_TRUE(retry >= 1 && retry <= 60) << r.field("retry-after");
        }
        stored += c.status == 200;
    }
    EXPECT_EQ(allPhotos().size(), stored);
}

// A client may send X-Forwarded-For lines of its own; the proxy adds the
// address it saw, on the same line or on one below. Only the hops the trusted
// proxies vouch for count, nearest first, as nginx's real_ip_recursive reads
// them, so neither a forged line nor a forged entry buys more uploads.
TEST_P(LimitsTest, TakesTheClientTheNearestTrustedProxySawWhateverTheClientForges) {
    auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("3"),
                           QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.9"),
                           QStringLiteral("--trusted-proxy"), QStringLiteral("10.1.0.0/16")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(13);
    struct Case {
        const char* name;
        QList<QByteArray> fields;
        int status;
    };
    const auto forged = [](int n, const QByteArray& proxyLine) {
        return QList<QByteArray>{"X-Forwarded-For: 198.51.100." + QByteArray::number(n),
                                 "X-Forwarded-For: " + proxyLine};
    };
    const Case cases[] = {
        {"a forged line above the proxy's", forged(1, "192.0.2.10"), 200},
        {"another forged line", forged(2, "192.0.2.10"), 200},
        {"a third forged line", forged(3, "192.0.2.10"), 200},
        {"a fourth forged line", forged(4, "192.0.2.10"), 429},
        {"a forged entry on the proxy's line", {"X-Forwarded-For: 198.51.100.5, 192.0.2.10"}, 429},
        {"behind an inner proxy", {"X-Forwarded-For: 198.51.100.6, 192.0.2.12, 10.1.2.3"}, 200},
        {"behind it again", forged(7, "192.0.2.12, 10.1.2.3"), 200},
        {"behind it, a third", {"X-Forwarded-For: 192.0.2.12", "X-Forwarded-For: 10.1.2.3"}, 200},
        {"behind it, too often", {"X-Forwarded-For: 192.0.2.12, 10.1.2.3"}, 429},
        {"another client behind the same inner proxy",
         {"X-Forwarded-For: 192.0.2.13, 10.1.2.3"},
         200},
        {"an untrusted hop is the client", {"X-Forwarded-For: 192.0.2.12, 203.0.113.9"}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = upload(wall->port(), jpeg, "127.0.0.9", c.fields);
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
    }
}

// A flood of new addresses, each with an upload counted, must not fill the
// table of clients so that everyone after it is refused: the client seen
// least recently makes room.
TEST_P(LimitsTest, ANewClientIsCountedWhenTheTableOfClientsIsFull) {
    auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("1"),
                           QStringLiteral("--tracked-clients"), QStringLiteral("40"),
                           QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.9")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(14);
    const auto from = [](int n) {
        return QList<QByteArray>{"X-Forwarded-For: 198.51.100." + QByteArray::number(n)};
    };
    // Bare upload heads left unfinished, each from an address of its own,
    // then the flood of uploads on one kept-alive connection from the proxy.
    for (int n = 100; n < 160; ++n) {
        std::optional<RawConnection> bare = RawConnection::open(wall->port(), "127.0.0.9");
        ASSERT_TRUE(bare);
        ASSERT_TRUE(bare->send("POST /gallery/saveimg.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "X-Forwarded-For: 198.51.100." +
                               QByteArray::number(n) + "\r\nContent-Length: 5000\r\n\r\n"));
    }
    std::optional<RawConnection> proxy = RawConnection::open(wall->port(), "127.0.0.9");
    ASSERT_TRUE(proxy);
    for (int n = 1; n <= 60; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(proxy->send(requestBytes("POST", "/gallery/saveimg.php", jpeg,
                                             from(n) + QList<QByteArray>{"Content-type: "
                                                                         "application/"
                                                                         "octet-stream"})));
        ASSERT_EQ(proxy->read(10s).status, 200);
    }
    // The newest clients are still counted; a client never seen is served.
    EXPECT_EQ(upload(wall->port(), jpeg, "127.0.0.9", from(60)).status, 429);
    EXPECT_EQ(upload(wall->port(), jpeg, "127.0.0.9", from(200)).status, 200);
    EXPECT_EQ(upload(wall->port(), jpeg, "127.0.0.2").status, 200);
}

// The limit counts photos stored. An upload refused for what it is, one whose
// body never came whole, or one the wall could not take leaves the count as
// it was; a client that sends too many connections is the connection limit's.
TEST_P(LimitsTest, RefusedAndAbandonedUploadsDoNotCountAgainstTheLimit) {
    auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("2"),
                           QStringLiteral("--body-timeout"), QStringLiteral("1")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(15);
    const char* client = "127.0.0.2";
    struct Refused {
        const char* name;
        QByteArray body;
        int status;
    };
    const Refused refused[] = {
        {"text", "hello, wall\n", 415},
        {"a truncated JPEG", jpeg.left(jpeg.size() / 2), 422},
        {"a 379 x 378 JPEG", encodeJpeg(dishPicture(15, 379, 378)), 422},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(upload(wall->port(), r.body, client).status, r.status);
    }
    {
        SCOPED_TRACE("a body that stops halfway");
        std::optional<RawConnection> c = RawConnection::open(wall->port(), client);
        ASSERT_TRUE(c);
        const QByteArray whole = requestBytes("POST", "/gallery/saveimg.php", jpeg,
                                              {"Content-type: application/octet-stream"});
        ASSERT_TRUE(c->send(whole.left(whole.size() - jpeg.size() / 2)));
        EXPECT_EQ(c->read(5s).status, 408);
    }
    EXPECT_EQ(upload(wall->port(), jpeg, client).status, 200);
    EXPECT_EQ(upload(wall->port(), jpeg, client).status, 200);
    EXPECT_EQ(upload(wall->port(), jpeg, client).status, 429);
    EXPECT_EQ(allPhotos().size(), 2u);
}

// An IPv6 subscriber usually holds a whole /64, so every address in it is
// one client; the next /64 is someone else. A proxy may name an IPv4 client
// in its mapped IPv6 form, and that is still the same client.
TEST_P(LimitsTest, CountsAnIPv6ClientByItsSlash64) {
    auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("2"),
                           QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.9")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(10);
    struct Case {
        const char* name;
        const char* client; // as the proxy names it
        int status;
    };
    const Case cases[] = {
        {"a first address", "2001:db8:1:2::1", 200},
        {"the last address of its /64", "2001:db8:1:2:ffff:ffff:ffff:ffff", 200},
        {"a third address of that /64", "2001:db8:1:2:ff00::7", 429},
        {"that /64 spelled out in full", "2001:0DB8:0001:0002:0000:0000:0000:0009", 429},
        {"the next /64", "2001:db8:1:3::1", 200},
        {"the /64 below", "2001:db8:1:1:ffff:ffff:ffff:ffff", 200},
        {"the next /64 again", "2001:db8:1:3:8000::", 200},
        {"the next /64 once too often", "2001:db8:1:3::2", 429},
        {"an IPv4 client", "192.0.2.20", 200},
        {"the IPv4 client again", "192.0.2.20", 200},
        {"the IPv4 client in IPv6 form", "::ffff:192.0.2.20", 429},
        {"its IPv4 neighbour in IPv6 form", "::ffff:192.0.2.21", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r =
            upload(wall->port(), jpeg, "127.0.0.9", {QByteArray("X-Forwarded-For: ") + c.client});
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
    }
}

TEST_P(LimitsTest, RefusesPhotosPastTheStoredSizeCapUntilOneIsRemoved) {
    const QByteArray jpeg = dishPhoto(11);
    const qint64 size = checkPhoto(jpeg, 378).stored.size();
    ASSERT_GT(size, 0);
    auto wall = startWall({QStringLiteral("--max-stored-size"), QString::number(size * 5 / 2),
                           QStringLiteral("--uploads-per-minute"), QStringLiteral("100")});
    ASSERT_TRUE(wall->started());

    QStringList names;
    for (int i = 0; i < 2; ++i)
        names << uploadedName(upload(wall->port(), jpeg));
    EXPECT_FALSE(names.contains(QString()));
    const Reply full = upload(wall->port(), jpeg);
    EXPECT_EQ(full.status, 507) << full.body.toStdString();
    EXPECT_EQ(allPhotos().size(), 2u);
    EXPECT_EQ(store().storedBytes(), 2 * size);

    const CommandResult removed = runWall(
        {QStringLiteral("remove"), names[0], QStringLiteral("--database"), m_database.argument});
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();
    EXPECT_EQ(upload(wall->port(), jpeg).status, 200);
}

// Each client address may store only so many bytes a day, on top of the cap
// all share, so one client cannot fill the wall for everyone.
TEST_P(LimitsTest, RefusesAClientPastItsDailyBytesWhileOthersGoOn) {
    const QByteArray jpeg = dishPhoto(16);
    const qint64 size = checkPhoto(jpeg, 378).stored.size();
    ASSERT_GT(size, 0);
    auto wall =
        startWall({QStringLiteral("--daily-bytes-per-address"), QString::number(size * 5 / 2),
                   QStringLiteral("--uploads-per-minute"), QStringLiteral("100"),
                   QStringLiteral("--trusted-proxy"), QStringLiteral("127.0.0.9")});
    ASSERT_TRUE(wall->started());
    struct Case {
        const char* name;
        const char* source;
        QList<QByteArray> fields;
        int status;
    };
    const Case cases[] = {
        {"a first photo", "127.0.0.2", {}, 200},
        {"a second photo", "127.0.0.2", {}, 200},
        {"a third, past the day's bytes", "127.0.0.2", {}, 429},
        {"a fourth, still past them", "127.0.0.2", {}, 429},
        {"another address", "127.0.0.3", {}, 200},
        {"behind the proxy", "127.0.0.9", {"X-Forwarded-For: 192.0.2.40"}, 200},
        {"behind the proxy again", "127.0.0.9", {"X-Forwarded-For: 192.0.2.40"}, 200},
        {"behind the proxy, past the day's bytes",
         "127.0.0.9",
         {"X-Forwarded-For: 192.0.2.40"},
         429},
        {"behind the proxy, another client", "127.0.0.9", {"X-Forwarded-For: 192.0.2.41"}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reply r = upload(wall->port(), jpeg, c.source, c.fields);
        EXPECT_EQ(r.status, c.status) << r.body.toStdString();
        if (c.status == 429) {
            const int retry = std::atoi(r.field("retry-after").c_str());
            EXPECT_TRUE(retry >= 1 && retry <= 24 * 60 * 60) << r.field("retry-after");
        }
    }
    EXPECT_EQ(allPhotos().size(), 6u);
}

TEST_P(LimitsTest, DropsClientsThatTrickleTheirRequest) {
    auto wall = startWall({QStringLiteral("--header-timeout"), QStringLiteral("1"),
                           QStringLiteral("--body-timeout"), QStringLiteral("2")});
    ASSERT_TRUE(wall->started());
    const QByteArray body = dishPhoto(12);
    const QByteArray head = "POST /gallery/saveimg.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-type: application/octet-stream\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray sentAtOnce; // then the rest, one byte every 100 ms
        QByteArray trickled;
        int status; // 0: closed without an answer
    };
    const Case cases[] = {
        {"a silent client", {}, {}, 0},
        {"a header a byte at a time", {}, head, 408},
        {"a body a byte at a time", head, body, 408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RawConnection> conn = RawConnection::open(wall->port());
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->send(c.sentAtOnce));
        // Trickling all of it would take minutes; the server must cut the
        // client off after its deadline, long before that.
        const auto started = Clock::now();
        qsizetype at = 0;
        bool answered = false;
        while (Clock::now() - started < 20s) {
            if (conn->readableWithin(100ms)) {
                answered = true;
                break;
            }
            if (at < c.trickled.size() && conn->sendSome(c.trickled.constData() + at, 1) == 1)
                ++at;
        }
        ASSERT_TRUE(answered) << "still connected after 20 s";
        EXPECT_LT(at, c.trickled.size() / 2 + 1);
        if (c.status != 0) {
            EXPECT_EQ(conn->read(2s).status, c.status);
        }
        EXPECT_TRUE(conn->closedWithin(5s));
    }
    EXPECT_TRUE(allPhotos().empty());
}

TEST_P(LimitsTest, AnswersConnectionsPastTheLimitWith503) {
    auto wall = startWall({QStringLiteral("--max-connections"), QStringLiteral("4")});
    ASSERT_TRUE(wall->started());
    std::vector<RawConnection> held;
    for (int i = 0; i < 4; ++i) {
        std::optional<RawConnection> c = RawConnection::open(wall->port());
        ASSERT_TRUE(c);
        held.push_back(std::move(*c));
    }
    // The fifth is answered at once, before it sends anything.
    std::optional<RawConnection> extra = RawConnection::open(wall->port());
    ASSERT_TRUE(extra);
    const Reply busy = extra->read(5s);
    EXPECT_EQ(busy.status, 503);
    EXPECT_FALSE(busy.field("retry-after").empty());

    // Once one closes, a new client is served again.
    held.pop_back();
    int status = 0;
    for (auto deadline = Clock::now() + 5s; status != 200 && Clock::now() < deadline;) {
        status = get(wall->port(), "/gallery/").status;
        if (status != 200)
            std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

WALL_ON_EVERY_BACKEND(LimitsTest);

} // namespace
} // namespace ember::wall::test
