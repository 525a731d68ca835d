// The wall while its database is away: what it answers, and what it writes
// to its log.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include <QRegularExpression>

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

INSTANTIATE_TEST_SUITE_P(Postgres, OutageTest,
                         ::testing::Values(::ember::wall::test::Backend::Postgres));

} // namespace
} // namespace ember::wall::test
