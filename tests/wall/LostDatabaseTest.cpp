// An SQLite wall whose file is deleted or moved away while the server runs:
// the server must not go on answering 200 while writing into a file no one
// will open again, and a restart must not quietly begin an empty wall where
// the photos were.

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include <QDir>
#include <QFile>

namespace ember::wall::test {
namespace {

using LostDatabaseTest = WallTest;

TEST_P(LostDatabaseTest, RefusesUploadsOnceTheFileIsGoneAndDoesNotStartAnEmptyWallThere) {
    struct Case {
        const char* name;
        bool moved; // else deleted with its -wal and -shm files
    };
    for (const Case c : {Case{"deleted", false}, Case{"moved away", true}}) {
        SCOPED_TRACE(c.name);
        const QString folder = m_temp.path() + u'/' + QString::fromLatin1(c.name).left(5);
        const QString file = folder + QStringLiteral("/wall.db");
        const QStringList database = {QStringLiteral("--database"), file};
        auto wall = std::make_unique<WallProcess>(database);
        ASSERT_TRUE(wall->started()) << wall->output().toStdString();
        const QByteArray jpeg = dishPhoto(31);
        ASSERT_EQ(upload(wall->port(), jpeg).status, 200);

        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            if (c.moved)
                QFile::rename(file + suffix, folder + QStringLiteral("/old.db") + suffix);
            else
                QFile::remove(file + suffix);
        }
        for (int i = 0; i < 3; ++i) {
            const Reply r = upload(wall->port(), jpeg, i == 0 ? "127.0.0.2" : "127.0.0.3");
            EXPECT_EQ(r.status, 503) << r.body.toStdString();
            EXPECT_FALSE(r.field("retry-after").empty());
        }
        // The photos already there are still shown.
        EXPECT_EQ(get(wall->port(), "/gallery/").status, 200);
        EXPECT_EQ(wall->stop(), 0);
        const QString log = wall->output();
        EXPECT_EQ(log.count(QStringLiteral("deleted or moved")), 1) << log.toStdString();

        // Started again on the missing file, it refuses, and says how to
        // begin anew.
        WallProcess again(database);
        EXPECT_FALSE(again.started());
        EXPECT_TRUE(again.output().contains(QStringLiteral("--new-wall")))
            << again.output().toStdString();
        EXPECT_FALSE(QFile::exists(file));

        // Told to, it begins an empty wall there.
        WallProcess fresh(database + QStringList{QStringLiteral("--new-wall")});
        ASSERT_TRUE(fresh.started()) << fresh.output().toStdString();
        EXPECT_EQ(upload(fresh.port(), jpeg).status, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Sqlite, LostDatabaseTest,
                         ::testing::Values(::ember::wall::test::Backend::Sqlite));

} // namespace
} // namespace ember::wall::test
