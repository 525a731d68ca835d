// The wall while its database is away: what it answers, and what it writes
// to its log.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <future>

namespace ember::wall::test {
namespace {

using OutageTest = WallTest;

// Brings the shared cluster back however the test ends, for the tests after.
struct ClusterBack {
    ~ClusterBack() { PostgresCluster::shared().start(); }
};

TEST_P(OutageTest, WritesOneLinePerCauseWhileTheDatabaseIsDownAndSaysWhy) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(41);
    ASSERT_EQ(upload(wall->port(), jpeg).status, 200);
    const ClusterBack back;
    PostgresCluster::shared().stop();

    // Two hundred requests of three kinds, all within a few seconds.
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        const int status = i % 2 == 0 ? upload(wall->port(), jpeg, "127.0.0.2").status
                                      : get(wall->port(), "/gallery/").status;
        refused += status == 503;
    }
    EXPECT_EQ(refused, 200);
    ASSERT_TRUE(PostgresCluster::shared().start());
    EXPECT_EQ(wall->stop(), 0);

    QStringList lines = wall->output().split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) {
        return line.contains(QStringLiteral(" listening on ")) ||
               line.startsWith(QStringLiteral("QStandardPaths:"));
    });
    // A few causes, each once in the ten seconds, and the count of the rest
    // given as the server stops.
    EXPECT_LE(lines.size(), 12) << lines.join(u'\n').toStdString();
    static const QRegularExpression storeFailed(QStringLiteral("storing a photo failed: \\S.{5,}"));
    EXPECT_TRUE(lines.join(u'\n').contains(storeFailed)) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("more like it left out")))
        << lines.join(u'\n').toStdString();
}

using LockedDatabaseTest = WallTest;

// Another program holds the lock a photo needs, as a long transaction or a
// stuck moderator's command would. The upload waits at most its timeout and
// is refused with a time to try again; the stylesheet, the page and the
// photos are served all the while.
TEST_P(LockedDatabaseTest, ServesEverythingElseWhileAPhotoWaitsForALockAndRefusesItInTime) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QByteArray jpeg = dishPhoto(42);
    const QByteArray stored =
        "/gallery/photos/" + uploadedName(upload(wall->port(), jpeg)).toLatin1();
    ASSERT_GT(stored.size(), 20);

    const QString connection = QStringLiteral("wall-test-lock");
    {
        const DatabaseLocation& l = m_database.location;
        const bool pg = GetParam() == Backend::Postgres;
        QSqlDatabase db = QSqlDatabase::addDatabase(
            pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), connection);
        if (pg) {
            db.setHostName(l.host);
            db.setUserName(l.user);
            db.setDatabaseName(l.database);
        } else {
            db.setDatabaseName(l.file);
        }
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        QSqlQuery lock(db);
        ASSERT_TRUE(lock.exec(pg ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")));
        if (pg) {
            ASSERT_TRUE(lock.exec(QStringLiteral("SELECT bytes FROM wall_usage FOR UPDATE")));
        }
    }
    std::future<Reply> waiting = std::async(
        std::launch::async, [&] { return upload(wall->port(), dishPhoto(43), "127.0.0.2"); });
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < 3; ++i) {
        for (const QByteArray& target :
             {QByteArray("/gallery/wall.css"), QByteArray("/gallery/"), stored}) {
            SCOPED_TRACE(target.toStdString());
            const auto asked = Clock::now();
            const Reply r = get(wall->port(), target);
            const auto took = Clock::now() - asked;
            EXPECT_EQ(r.status, 200);
            // The lock is held for seconds and froze every answer as long; a
            // second leaves a busy test machine room without hiding a freeze.
            EXPECT_LT(took, 1s)
                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
        }
    }
    ASSERT_EQ(waiting.wait_for(15s), std::future_status::ready);
    const Reply refused = waiting.get();
    EXPECT_EQ(refused.status, 503) << refused.body.toStdString();
    EXPECT_FALSE(refused.field("retry-after").empty());

    {
        QSqlQuery release(QSqlDatabase::database(connection, false));
        EXPECT_TRUE(release.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(connection);
    EXPECT_EQ(upload(wall->port(), dishPhoto(43), "127.0.0.2").status, 200);
    EXPECT_EQ(allPhotos().size(), 2u);
}

WALL_ON_EVERY_BACKEND(LockedDatabaseTest);

INSTANTIATE_TEST_SUITE_P(Postgres, OutageTest,
                         ::testing::Values(::ember::wall::test::Backend::Postgres));

} // namespace
} // namespace ember::wall::test
