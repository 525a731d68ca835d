// Moderation from the command line, several wall processes on one database
// as behind a load balancer, and PostgreSQL restarting under a running wall.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/JpegCheck.h"

#include <QRegularExpression>

namespace ember::wall::test {
namespace {

using ModerationTest = WallTest;

TEST_P(ModerationTest, ListsAndRemovesPhotosAndARemovedPhotoIsGoneAtOnce) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    QStringList names; // newest first
    for (int seed : {20, 21, 22})
        names.prepend(uploadedName(upload(wall->port(), dishPhoto(seed))));
    const QStringList database = {QStringLiteral("--database"), m_database.argument};

    const CommandResult listed = runWall(QStringList{QStringLiteral("list")} + database);
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    const QStringList lines = listed.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lines[i].startsWith(names[i] + u' ')) << lines[i].toStdString();

    const QByteArray target = "/gallery/photos/" + names[1].toLatin1();
    const std::string etag = get(wall->port(), target).field("etag");
    const CommandResult removed =
        runWall(QStringList{QStringLiteral("remove"), names[1]} + database);
    ASSERT_EQ(removed.exitCode, 0) << removed.err.toStdString();

    // Gone from its address and from the page at once, also for a client
    // that asks whether its copy is still good.
    EXPECT_EQ(get(wall->port(), target).status, 404);
    EXPECT_EQ(
        get(wall->port(), target, {"If-None-Match: " + QByteArray::fromStdString(etag)}).status,
        404);
    const QByteArray page = get(wall->port(), "/gallery/").body;
    EXPECT_FALSE(page.contains(names[1].toLatin1()));
    EXPECT_TRUE(page.contains(names[0].toLatin1()) && page.contains(names[2].toLatin1()));

    struct Case {
        QString name;
        const char* says;
    };
    const Case refused[] = {
        {names[1], "no such photo"},
        {QStringLiteral("../../etc/passwd"), "not a photo name"},
        {QStringLiteral("x' OR '1'='1"), "not a photo name"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name.toStdString());
        const CommandResult r = runWall(QStringList{QStringLiteral("remove"), c.name} + database);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
    }
    EXPECT_EQ(allPhotos().size(), 2u);
}

TEST_P(ModerationTest, ServersOnOneDatabaseShowOneWallAndShareItsCap) {
    const QByteArray jpeg = dishPhoto(23);
    const qint64 size = checkPhoto(jpeg, 378).stored.size();
    const QStringList options = {QStringLiteral("--max-stored-size"), QString::number(size * 5),
                                 QStringLiteral("--uploads-per-minute"), QStringLiteral("1000")};
    auto a = startWall(options);
    auto b = startWall(options);
    ASSERT_TRUE(a->started() && b->started());

    const QString name = uploadedName(upload(a->port(), jpeg));
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(get(b->port(), "/gallery/").body.contains(name.toLatin1()));
    EXPECT_EQ(get(b->port(), "/gallery/photos/" + name.toLatin1()).status, 200);
    ASSERT_EQ(
        runWall({QStringLiteral("remove"), name, QStringLiteral("--database"), m_database.argument})
            .exitCode,
        0);
    EXPECT_EQ(get(a->port(), "/gallery/photos/" + name.toLatin1()).status, 404);
    EXPECT_EQ(get(b->port(), "/gallery/photos/" + name.toLatin1()).status, 404);

    // Twelve uploads at once, half to each server, against room for five:
    // exactly five are stored, whichever server took them.
    std::vector<RawConnection> connections;
    for (int i = 0; i < 12; ++i) {
        std::optional<RawConnection> c = RawConnection::open(i % 2 ? b->port() : a->port());
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->send(requestBytes("POST", "/gallery/saveimg.php", jpeg,
                                         {"Content-type: application/octet-stream"})));
        connections.push_back(std::move(*c));
    }
    std::map<int, int> statuses;
    for (RawConnection& c : connections)
        ++statuses[c.read(30s).status];
    EXPECT_EQ(statuses, (std::map<int, int>{{200, 5}, {507, 7}}));
    EXPECT_EQ(allPhotos().size(), 5u);
    EXPECT_EQ(store().storedBytes(), 5 * size);
}

WALL_ON_EVERY_BACKEND(ModerationTest);

using RestartTest = WallTest;

TEST_P(RestartTest, ServersCarryOnWithoutAFailedRequestWhenPostgresRestarts) {
    auto wall = startWall();
    ASSERT_TRUE(wall->started());
    const QString before = uploadedName(upload(wall->port(), dishPhoto(30)));
    ASSERT_FALSE(before.isEmpty());
    ASSERT_TRUE(PostgresCluster::shared().restart())
        << PostgresCluster::shared().problem().toStdString();

    // The server's connection was cut; each of these finds that out first
    // and must still be answered from a new one.
    EXPECT_EQ(get(wall->port(), "/gallery/").status, 200);
    ASSERT_TRUE(PostgresCluster::shared().restart());
    EXPECT_EQ(get(wall->port(), "/gallery/photos/" + before.toLatin1()).status, 200);
    ASSERT_TRUE(PostgresCluster::shared().restart());
    const Reply after = upload(wall->port(), dishPhoto(31));
    EXPECT_EQ(after.status, 200) << after.body.toStdString();
    EXPECT_EQ(allPhotos().size(), 2u);
}

// Only PostgreSQL is a server of its own that can restart under the wall.
INSTANTIATE_TEST_SUITE_P(Postgres, RestartTest,
                         ::testing::Values(::ember::wall::test::Backend::Postgres));

} // namespace
} // namespace ember::wall::test
