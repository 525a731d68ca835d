// The wall under load and through a crash: many clients uploading at once,
// and the server killed with SIGKILL in the middle of uploads.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/JpegCheck.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>

namespace ember::wall::test {
namespace {

using LoadTest = WallTest;

struct Upload {
    QString name; // "name.jpg"
    int picture;
};

// Each client, from its own address, opens one connection per upload and
// sends them all; the answers are read only once every client's uploads are
// under way. The replies are in the order of `jpegs`.
std::vector<Reply> uploadAllAtOnce(quint16 port, const std::vector<QByteArray>& jpegs, int clients,
                                   const std::string& addressPrefix) {
    const int each = int(jpegs.size()) / clients;
    std::vector<Reply> replies(jpegs.size());
    std::latch allSent(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            const std::string source = addressPrefix + std::to_string(c + 1);
            std::vector<std::optional<RawConnection>> connections;
            for (int k = 0; k < each; ++k) {
                connections.push_back(RawConnection::open(port, source.c_str()));
                if (connections.back())
                    connections.back()->send(requestBytes(
                        "POST", "/gallery/saveimg.php", jpegs[std::size_t(c * each + k)],
                        {"Content-type: application/octet-stream", "Connection: close"}));
            }
            allSent.arrive_and_wait();
            for (int k = 0; k < each; ++k)
                if (connections[std::size_t(k)])
                    replies[std::size_t(c * each + k)] = connections[std::size_t(k)]->read(60s);
        });
    }
    for (std::thread& t : threads)
        t.join();
    return replies;
}

TEST_P(LoadTest, TwoHundredConcurrentUploadsFromTwentyClientsAreEachKeptOnce) {
    // The default limits: ten uploads a minute from each of the twenty
    // addresses is just within them.
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    constexpr int kClients = 20;
    constexpr int kEach = 10;
    std::vector<QByteArray> jpegs;
    for (int i = 0; i < kClients * kEach; ++i)
        jpegs.push_back(dishPhoto(1000 + i));

    const std::vector<Reply> replies = uploadAllAtOnce(wall->port(), jpegs, kClients, "127.0.1.");

    QSet<QString> names;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        ASSERT_EQ(replies[i].status, 200)
            << "upload " << i << ": " << replies[i].body.toStdString();
        names.insert(uploadedName(replies[i]));
    }
    EXPECT_EQ(names.size(), qsizetype(jpegs.size()));
    QSet<QString> stored;
    for (const PhotoEntry& p : allPhotos())
        stored.insert(p.name + QStringLiteral(".jpg"));
    EXPECT_EQ(stored, names);
    // Each answer names the picture that was sent with it.
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const Reply served =
            get(wall->port(), "/gallery/photos/" + uploadedName(replies[i]).toLatin1());
        ASSERT_EQ(served.status, 200);
        EXPECT_EQ(decoded(served.body), decoded(jpegs[i])) << "upload " << i;
    }
}

// On PostgreSQL several writers store photos at once, each checking the cap
// in its own transaction: together they must still stop exactly at it, and
// every photo answered as kept must be there, and no other.
TEST_P(LoadTest, ConcurrentUploadsStopExactlyAtTheCapAndKeepWhatTheyAnswered) {
    const QByteArray jpeg = dishPhoto(12);
    const qint64 size = checkPhoto(jpeg, 378).stored.size();
    ASSERT_GT(size, 0);
    constexpr int kFit = 12;
    auto wall =
        startWall({QStringLiteral("--max-stored-size"), QString::number(size * kFit + size / 2),
                   QStringLiteral("--uploads-per-minute"), QStringLiteral("100")});
    ASSERT_TRUE(wall->started());
    constexpr int kClients = 8;
    constexpr int kEach = 5;
    const std::vector<QByteArray> jpegs(kClients * kEach, jpeg);
    const std::vector<Reply> replies = uploadAllAtOnce(wall->port(), jpegs, kClients, "127.0.2.");

    QSet<QString> kept;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        ASSERT_TRUE(replies[i].status == 200 || replies[i].status == 507)
            << "upload " << i << ": " << replies[i].status << " " << replies[i].body.toStdString();
        if (replies[i].status == 200)
            kept.insert(uploadedName(replies[i]));
    }
    EXPECT_EQ(kept.size(), kFit);
    QSet<QString> stored;
    for (const PhotoEntry& p : allPhotos())
        stored.insert(p.name + QStringLiteral(".jpg"));
    EXPECT_EQ(stored, kept);
    EXPECT_EQ(store().storedBytes(), kFit * size);
}

TEST_P(LoadTest, AServerKilledDuringUploadsKeepsEveryAnsweredPhoto) {
    std::vector<QByteArray> jpegs;
    std::vector<QImage> pictures;
    for (int i = 0; i < 16; ++i) {
        jpegs.push_back(dishPhoto(2000 + i));
        pictures.push_back(decoded(jpegs.back()));
    }
    std::vector<Upload> answered;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto wall = startWall({QStringLiteral("--uploads-per-minute"), QStringLiteral("100000")});
        ASSERT_TRUE(wall->started());
        std::mutex lock;
        std::atomic<bool> stop = false;
        std::atomic<int> next = 0;
        const std::size_t before = answered.size();
        std::vector<std::thread> uploaders;
        for (int t = 0; t < 8; ++t) {
            uploaders.emplace_back([&] {
                while (!stop) {
                    const int picture = next++ % int(jpegs.size());
                    const Reply r = upload(wall->port(), jpegs[std::size_t(picture)]);
                    if (r.status == 0)
                        return; // the server is gone
                    if (r.status == 200) {
                        const std::lock_guard<std::mutex> hold(lock);
                        answered.push_back({uploadedName(r), picture});
                    }
                }
            });
        }
        // Kill it once a few dozen uploads have been answered, with the
        // uploaders still sending.
        for (auto deadline = Clock::now() + 20s; Clock::now() < deadline;) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (answered.size() >= before + 40)
                    break;
            }
            std::this_thread::sleep_for(5ms);
        }
        wall->kill();
        stop = true;
        for (std::thread& t : uploaders)
            t.join();
        ASSERT_GE(answered.size(), before + 40) << wall->output().toStdString();
    }

    // The database opens, and every answered upload is there as it was sent.
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    for (const Upload& u : answered) {
        const Reply served = get(wall->port(), "/gallery/photos/" + u.name.toLatin1());
        ASSERT_EQ(served.status, 200) << u.name.toStdString();
        EXPECT_EQ(decoded(served.body), pictures[std::size_t(u.picture)]) << u.name.toStdString();
    }
    // Nothing half-stored: every photo on the wall is whole, and the stored
    // total is exactly theirs.
    qint64 total = 0;
    const std::vector<PhotoEntry> photos = allPhotos();
    EXPECT_GE(photos.size(), answered.size());
    for (const PhotoEntry& p : photos) {
        total += p.size;
        EXPECT_EQ(decoded(*store().photo(p.name)).size(), QSize(378, 378));
    }
    EXPECT_EQ(store().storedBytes(), total);
    if (GetParam() == Backend::Sqlite) {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(m_database.location.file);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
        EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

WALL_ON_EVERY_BACKEND(LoadTest);

} // namespace
} // namespace ember::wall::test
