#include "WallHarness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ember::wall::test {

namespace {

const QString kPostgresBin = QStringLiteral("/usr/lib/postgresql/15/bin/");
const QString kAdminConnection = QStringLiteral("wall-test-admin");

// The default means no change of user; the wall's own processes are started that way.
struct RunAs {
    bool change = false;
    uid_t uid = 0;
    gid_t gid = 0;
};

// Root runs PostgreSQL as nobody; anyone else as themselves.
RunAs postgresUser() {
    RunAs r;
    if (::geteuid() != 0)
        return r;
    // The PostgreSQL server refuses to run as root. The lookup is done here, in the parent,
    // because getpwnam is not async-signal-safe.
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return r;
    r.change = true;
    r.uid = nobody->pw_uid;
    r.gid = nobody->pw_gid;
    return r;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
void prepareChild(QProcess& process, RunAs user) {
    // Captured by value, since the function runs at start(), after prepareChild has returned.
    process.setChildProcessModifier([user] {
        if (user.change) {
            ::setgroups(0, nullptr);
            // The group goes first: once the user is no longer root, the group cannot be changed.
            // On failure the child exits rather than carry on as root.
            if (::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
                ::_exit(126);
        }
        // Set after the user change, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
}

bool runToEnd(QProcess& p, const QString& program, const QStringList& args, int timeoutMs,
              QString* output) {
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // Each wait has the full limit to itself, so a call can take about twice timeoutMs.
    if (!p.waitForStarted(timeoutMs) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        *output = QStringLiteral("%1 did not finish in time").arg(program);
        return false;
    }
    *output = QString::fromLocal8Bit(p.readAll());
    // A process ended by a signal counts as failed, whatever its exit code says.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One holder for shared() and stopShared(), so the cluster can be ended at a chosen moment instead
// of during static destruction.
std::unique_ptr<PostgresCluster>& sharedCluster() {
    static std::unique_ptr<PostgresCluster> cluster;
    return cluster;
}

QString wallBinary() {
    return QStringLiteral(EMBER_WALL_BINARY);
}

} // namespace

PostgresCluster& PostgresCluster::shared() {
    auto& cluster = sharedCluster();
    // A cluster that failed to start is kept with its problem text, so later tests fail quickly
    // instead of trying again.
    if (!cluster)
        cluster.reset(new PostgresCluster());
    return *cluster;
}

void PostgresCluster::stopShared() {
    sharedCluster().reset();
}

PostgresCluster::PostgresCluster()
    : m_folder(QDir::tempPath() + QStringLiteral("/wall-pg-XXXXXX")) {
    if (!QFileInfo::exists(kPostgresBin + QStringLiteral("postgres"))) {
        m_problem = QStringLiteral("PostgreSQL 15 is not installed (scripts/deps.sh --test)");
        return;
    }
    const RunAs user = postgresUser();
    // The folder was created by this process, so initdb could not write to it as another user.
    if (user.change && ::chown(QFile::encodeName(m_folder.path()).constData(), user.uid, user.gid))
        m_problem = QStringLiteral("cannot hand the cluster's folder to nobody");
    const QString data = m_folder.path() + QStringLiteral("/data");
    QProcess initdb;
    prepareChild(initdb, user);
    QString output;
    // With trust no password is needed, and -U makes wall the superuser that the admin connection
    // and url() log in as.
    if (!runToEnd(initdb, kPostgresBin + QStringLiteral("initdb"),
                  {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("wall"),
                   QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                   QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                   QStringLiteral("--no-sync")},
                  60000, &output)) {
        m_problem = QStringLiteral("initdb failed: ") + output;
        return;
    }
    m_running = startServer();
}

bool PostgresCluster::startServer() {
    const RunAs user = postgresUser();
    const QString data = m_folder.path() + QStringLiteral("/data");
    prepareChild(m_server, user);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Only the unix socket in the cluster's own folder: no TCP port to clash
    // with anything. fsync is off: the tests kill the wall, never PostgreSQL.
    // EMBER_WALL_PG_FSYNC=1 turns it on, for a benchmark with a durable
    // cluster.
    const QString fsync = qEnvironmentVariableIntValue("EMBER_WALL_PG_FSYNC") == 1
                              ? QStringLiteral("fsync=on")
                              : QStringLiteral("fsync=off");
    m_server.start(kPostgresBin + QStringLiteral("postgres"),
                   {QStringLiteral("-D"), data, QStringLiteral("-k"), m_folder.path(),
                    QStringLiteral("-c"), QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                    fsync, QStringLiteral("-c"), QStringLiteral("max_connections=200"),
                    QStringLiteral("-c"), QStringLiteral("shared_buffers=32MB")});
    if (!m_server.waitForStarted(10000)) {
        m_problem = QStringLiteral("postgres did not start");
        return false;
    }
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    admin.setHostName(m_folder.path());
    admin.setUserName(QStringLiteral("wall"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    const QDeadlineTimer deadline(30000);
    while (!admin.open()) {
        if (deadline.hasExpired() || m_server.state() != QProcess::Running) {
            m_problem = QStringLiteral("postgres did not accept connections: ") +
                        admin.lastError().text() + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

PostgresCluster::~PostgresCluster() {
    stopServer();
}

// The data folder stays, so databases made before are still there; startServer adds the admin
// connection anew under the same name.
bool PostgresCluster::restart() {
    stopServer();
    m_running = startServer();
    return m_running;
}

void PostgresCluster::stop() {
    stopServer();
    m_running = false;
}

bool PostgresCluster::start() {
    if (!m_running)
        m_running = startServer();
    return m_running;
}

void PostgresCluster::stopServer() {
    {
        // The inner block destroys this handle before removeDatabase, which expects the connection
        // to be out of use.
        QSqlDatabase admin = QSqlDatabase::database(kAdminConnection, false);
        admin.close();
    }
    QSqlDatabase::removeDatabase(kAdminConnection);
    if (m_server.state() != QProcess::NotRunning) {
        // SIGINT is PostgreSQL's fast shutdown.
        ::kill(pid_t(m_server.processId()), SIGINT);
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QString PostgresCluster::createDatabase() {
    // The counter lives as long as the cluster and never goes back, so names are not reused after
    // a restart: wall_1, wall_2 and so on.
    const QString name = QStringLiteral("wall_%1").arg(++m_databases);
    QSqlQuery q(QSqlDatabase::database(kAdminConnection, false));
    // The name is this program's own counter; CREATE DATABASE takes no
    // bound values.
    if (!q.exec(QStringLiteral("CREATE DATABASE ") + name))
        return {};
    return name;
}

QString PostgresCluster::url(const QString& database) const {
    // The host parameter carries the socket folder, since the server has no TCP port for localhost
    // to reach.
    return QStringLiteral("postgresql://wall@localhost/%1?host=%2").arg(database, m_folder.path());
}

DatabaseLocation PostgresCluster::location(const QString& database) const {
    QString error;
    return *DatabaseLocation::parse(url(database), &error);
}

TestDatabase freshDatabase(Backend backend, const QString& folder) {
    // Returned with an empty argument when no database could be made; SetUp checks for that.
    TestDatabase d;
    if (backend == Backend::Sqlite) {
        d.argument = folder + QStringLiteral("/data/wall.db");
        QString error;
        d.location = *DatabaseLocation::parse(d.argument, &error);
        return d;
    }
    PostgresCluster& cluster = PostgresCluster::shared();
    if (!cluster.running())
        return d;
    const QString name = cluster.createDatabase();
    if (name.isEmpty())
        return d;
    d.argument = cluster.url(name);
    d.location = cluster.location(name);
    return d;
}

WallProcess::WallProcess(const QStringList& arguments) {
    prepareChild(m_process, RunAs());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Port 0 lets the system pick a free one, so walls can run side by side. The real port is read
    // from the program's output.
    m_process.start(wallBinary(),
                    QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
                        arguments);
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    const QDeadlineTimer deadline(15000);
    // The line may arrive in pieces, so the pattern is tried on all output so far. The loop also
    // ends when the program exits early.
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        m_output += QString::fromLocal8Bit(m_process.readAll());
        const QRegularExpressionMatch m = listening.match(m_output);
        if (m.hasMatch()) {
            m_port = quint16(m.captured(1).toUInt());
            return;
        }
    }
    // Collects the last words of a program that did not start, which startWall prints.
    m_output += QString::fromLocal8Bit(m_process.readAll());
}

WallProcess::~WallProcess() {
    if (m_process.state() != QProcess::NotRunning)
        stop();
}

QString WallProcess::output() {
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

// Ends the program with no chance to tidy up, unlike stop(), and waits until it is gone.
void WallProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(10000);
    m_port = 0;
}

// Gives the exit code, or -1 if the program crashed or had to be killed after 10 s.
int WallProcess::stop() {
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
        return -1;
    }
    m_port = 0;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

// For runs that end by themselves. The two output channels stay apart here, so a test can check
// each one.
CommandResult runWall(const QStringList& arguments) {
    QProcess p;
    prepareChild(p, RunAs());
    p.start(wallBinary(), arguments);
    CommandResult r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished(5000);
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

void WallTest::SetUp() {
    ASSERT_TRUE(m_temp.isValid());
    m_database = freshDatabase(GetParam(), m_temp.path());
    // Checked before the argument, so a failure shows the cluster's own problem text.
    if (GetParam() == Backend::Postgres) {
        ASSERT_TRUE(PostgresCluster::shared().running())
            << PostgresCluster::shared().problem().toStdString();
    }
    ASSERT_FALSE(m_database.argument.isEmpty());
}

void WallTest::TearDown() {
    m_store.reset();
}

std::unique_ptr<WallProcess> WallTest::startWall(const QStringList& options) {
    auto wall = std::make_unique<WallProcess>(
        QStringList{QStringLiteral("--database"), m_database.argument} + options);
    // ASSERT needs a function returning void, so this only records the failure and callers assert
    // started() themselves.
    EXPECT_TRUE(wall->started()) << wall->output().toStdString();
    return wall;
}

SqlPhotoStore& WallTest::store() {
    // Opened on first use. Qt's connection names are shared by the whole process, so the counter
    // gives each store its own.
    if (!m_store) {
        static int connections = 0;
        m_store = std::make_unique<SqlPhotoStore>(
            m_database.location, QStringLiteral("wall-test-%1").arg(++connections));
        EXPECT_TRUE(m_store->isOpen()) << m_store->error().toStdString();
    }
    return *m_store;
}

std::vector<PhotoEntry> WallTest::allPhotos() {
    // The limit is far above what the tests add, so one page holds every photo.
    return store().page(std::nullopt, 1000000).value_or(std::vector<PhotoEntry>());
}

} // namespace ember::wall::test
