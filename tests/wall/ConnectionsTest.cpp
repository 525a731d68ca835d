// Slots for everyone: one address cannot hold every connection, clients that
// send slower than the minimum rate are let go, and a share of the slots is
// kept for addresses with few connections.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include <atomic>
#include <thread>

namespace ember::wall::test {
namespace {

using ConnectionsTest = WallTest;

// 600 connections from one address, each sending its header a line a second
// and opened again whenever the server lets one go, against the default
// limits; meanwhile another address asks for the stylesheet every 100 ms.
TEST_P(ConnectionsTest, ASlowFloodFromOneAddressLeavesAnotherServed) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    std::atomic<bool> stop = false;
    std::atomic<int> held = 0;
    std::thread flood([&] {
        constexpr int kConnections = 600;
        std::vector<std::optional<RawConnection>> slow(kConnections);
        const auto until = Clock::now() + 12s;
        for (int round = 0; !stop && Clock::now() < until; ++round) {
            int open = 0;
            int reopened = 0;
            for (auto& c : slow) {
                if (c && c->readableWithin(0ms))
                    c.reset(); // answered or closed by the server
                if (!c && reopened < 100) {
                    ++reopened;
                    c = RawConnection::open(wall->port(), "127.0.0.2", 1s);
                    if (c && !c->send("POST /gallery/saveimg.php HTTP/1.1\r\n", 100ms))
                        c.reset();
                }
                if (c && round % 4 == 0 && c->sendSome("X-Slow: 1\r\n", 11) < 0)
                    c.reset();
                open += bool(c);
            }
            held = open;
            std::this_thread::sleep_for(250ms);
        }
    });
    // The flood is under way: its first round is open.
    for (const auto until = Clock::now() + 5s; held < 100 && Clock::now() < until;)
        std::this_thread::sleep_for(50ms);
    std::this_thread::sleep_for(500ms);
    int answered = 0;
    constexpr int kAsked = 40;
    for (int i = 0; i < kAsked; ++i) {
        answered +=
            request(wall->port(), "GET", "/gallery/wall.css", {}, {}, "127.0.0.3").status == 200;
        std::this_thread::sleep_for(100ms);
    }
    stop = true;
    flood.join();
    EXPECT_GE(answered, kAsked * 95 / 100) << answered << " of " << kAsked << " answered";
}

// Slow bodies, one from each of many addresses, fill every slot; each is let
// go once it falls under the minimum rate, long before the body deadline, and
// the wall takes photos again.
TEST_P(ConnectionsTest, DropsBodiesSentUnderTheMinimumRate) {
    auto wall = startWall({QStringLiteral("--max-connections"), QStringLiteral("24")});
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(51);
    std::vector<RawConnection> slow;
    for (int i = 1; i <= 24; ++i) {
        const std::string source = "127.0.2." + std::to_string(i);
        std::optional<RawConnection> c = RawConnection::open(wall->port(), source.c_str());
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->send(requestBytes("POST", "/gallery/saveimg.php", {},
                                         {"Content-type: application/octet-stream",
                                          "Content-Length: " + QByteArray::number(jpeg.size())},
                                         false)));
        slow.push_back(std::move(*c));
    }
    // 100 bytes a second each, a tenth of the minimum.
    std::vector<bool> done(slow.size(), false);
    std::size_t finished = 0;
    qsizetype at = 0;
    const auto started = Clock::now();
    while (finished < slow.size() && Clock::now() - started < 10s) {
        for (std::size_t i = 0; i < slow.size(); ++i) {
            if (done[i])
                continue;
            if (slow[i].readableWithin(0ms)) {
                EXPECT_EQ(slow[i].read(2s).status, 408);
                done[i] = true;
                ++finished;
            } else {
                slow[i].sendSome(jpeg.constData() + at, 10);
            }
        }
        at += 10;
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(finished, slow.size());
    EXPECT_LT(Clock::now() - started, 8s);
    // Each let-go client's slot is free once its answer has been taken.
    for (std::size_t i = 0; i < slow.size(); ++i)
        if (done[i]) {
            EXPECT_TRUE(slow[i].closedWithin(3s));
        }
    int status = 0;
    for (const auto until = Clock::now() + 3s; status != 200 && Clock::now() < until;) {
        status = upload(wall->port(), jpeg, "127.0.0.3").status;
        if (status != 200)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(status, 200);
}

// One address may take the unreserved slots, but not the last few, which are
// kept for addresses holding few connections.
TEST_P(ConnectionsTest, KeepsTheLastSlotsForAddressesWithFewConnections) {
    auto wall = startWall({QStringLiteral("--max-connections"), QStringLiteral("16"),
                           QStringLiteral("--reserved-connections"), QStringLiteral("4"),
                           QStringLiteral("--max-connections-per-address"), QStringLiteral("14")});
    ASSERT_TRUE(wall->started());
    std::vector<RawConnection> greedy;
    int refused = 0;
    for (int i = 0; i < 14; ++i) {
        std::optional<RawConnection> c = RawConnection::open(wall->port(), "127.0.0.2");
        ASSERT_TRUE(c);
        if (c->readableWithin(300ms)) {
            EXPECT_EQ(c->read(2s).status, 503);
            ++refused;
        } else {
            greedy.push_back(std::move(*c));
        }
    }
    EXPECT_EQ(greedy.size(), 12u);
    EXPECT_EQ(refused, 2);
    // Others still get in, each with a few connections of its own.
    for (const char* other : {"127.0.0.3", "127.0.0.4"}) {
        SCOPED_TRACE(other);
        std::optional<RawConnection> kept = RawConnection::open(wall->port(), other);
        ASSERT_TRUE(kept);
        EXPECT_EQ(request(wall->port(), "GET", "/gallery/wall.css", {}, {}, other).status, 200);
        greedy.push_back(std::move(*kept));
    }
}

// The slots are the server's own; the database plays no part.
INSTANTIATE_TEST_SUITE_P(Sqlite, ConnectionsTest,
                         ::testing::Values(::ember::wall::test::Backend::Sqlite));

} // namespace
} // namespace ember::wall::test
