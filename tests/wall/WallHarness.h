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
    bool running() const { return m_running; }
    QString problem() const { return m_problem; }
    // A new, empty database; its name.
    QString createDatabase();
    // A fast shutdown and a new start on the same data, as an operator's
    // restart would do; every open connection is cut.
    bool restart();
    // A fast shutdown, leaving the cluster down until `start`: the database
    // an operator has stopped.
    void stop();
    bool start();
    // What the wall takes as --database for that database.
    QString url(const QString& database) const;
    DatabaseLocation location(const QString& database) const;

private:
    PostgresCluster();
    bool startServer();
    void stopServer();
    QTemporaryDir m_folder;
    QProcess m_server;
    bool m_running = false;
    QString m_problem;
    int m_databases = 0;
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

    bool started() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // What it has written so far, for failure messages.
    QString output();
    // SIGKILL, as a crash would.
    void kill();
    // SIGTERM and the exit code.
    int stop();

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_output;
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

    QTemporaryDir m_temp;
    TestDatabase m_database;

private:
    std::unique_ptr<SqlPhotoStore> m_store;
};

#define WALL_ON_EVERY_BACKEND(Suite)                                                               \
    INSTANTIATE_TEST_SUITE_P(Sqlite, Suite,                                                        \
                             ::testing::Values(::ember::wall::test::Backend::Sqlite));             \
    INSTANTIATE_TEST_SUITE_P(Postgres, Suite,                                                      \
                             ::testing::Values(::ember::wall::test::Backend::Postgres))

} // namespace ember::wall::test
