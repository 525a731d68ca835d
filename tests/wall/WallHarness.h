#pragma once

#include "wall/SqlPhotoStore.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace ember::wall::test {

enum class Backend { Sqlite, Postgres };
inline void PrintTo(Backend b, std::ostream* out) {
    *out << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

// A throw-away PostgreSQL cluster in a temporary folder, reached only through
// a unix socket there. Started at its first use by this test program and
// stopped when the program ends; the server dies with the program if that
// is killed. As root it runs as "nobody", since PostgreSQL refuses root.
class PostgresCluster {
public:
    static PostgresCluster& shared();
    static void stopShared();

    ~PostgresCluster();
    bool running() const { return running_; }
    QString problem() const { return problem_; }
    // A new, empty database; its name.
    QString createDatabase();
    // What the wall takes as --database for that database.
    QString url(const QString& database) const;
    DatabaseLocation location(const QString& database) const;

private:
    PostgresCluster();
    QTemporaryDir folder_;
    QProcess server_;
    bool running_ = false;
    QString problem_;
    int databases_ = 0;
};

struct TestDatabase {
    QString argument; // --database
    DatabaseLocation location;
};

// A new empty database of that kind: an SQLite file in `folder`, or a new
// database in the shared cluster.
TestDatabase freshDatabase(Backend backend, const QString& folder);

// The real emberlord-wall, started on 127.0.0.1 with a port of the system's
// choosing. Stopped (killed if it does not stop) when destroyed; it also dies
// with the test program.
class WallProcess {
public:
    explicit WallProcess(const QStringList& arguments);
    ~WallProcess();
    WallProcess(const WallProcess&) = delete;
    WallProcess& operator=(const WallProcess&) = delete;

    bool started() const { return port_ != 0; }
    quint16 port() const { return port_; }
    // What it has written so far, for failure messages.
    QString output();
    // SIGKILL, as a crash would.
    void kill();
    // SIGTERM and the exit code.
    int stop();

private:
    QProcess process_;
    quint16 port_ = 0;
    QString output_;
};

struct CommandResult {
    int exitCode = -1;
    QString out;
    QString err;
};
// Runs emberlord-wall with these arguments to its end (a moderator's command).
CommandResult runWall(const QStringList& arguments);

// Tests run once per database: instantiate with WALL_ON_EVERY_BACKEND(Suite).
class WallTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // emberlord-wall on this test's database, with these extra options.
    std::unique_ptr<WallProcess> startWall(const QStringList& options = {});
    // The test's own view of the same database.
    SqlPhotoStore& store();
    // Every photo on the wall, newest first.
    std::vector<PhotoEntry> allPhotos();

    QTemporaryDir temp_;
    TestDatabase database_;

private:
    std::unique_ptr<SqlPhotoStore> store_;
};

#define WALL_ON_EVERY_BACKEND(Suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Sqlite, Suite,                                                        \
                             ::testing::Values(::ember::wall::test::Backend::Sqlite));             \
    INSTANTIATE_TEST_SUITE_P(Postgres, Suite,                                                      \
                             ::testing::Values(::ember::wall::test::Backend::Postgres))

} // namespace ember::wall::test
