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
    process.setChildProcessModifier([user] {
        if (user.change) {
            ::setgroups(0, nullptr);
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
    if (!p.waitForStarted(timeoutMs) || !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
        *output = QStringLiteral("%1 did not finish in time").arg(program);
        return false;
    }
    *output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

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
    if (!cluster)
        cluster.reset(new PostgresCluster());
    return *cluster;
}

void PostgresCluster::stopShared() {
    sharedCluster().reset();
}

PostgresCluster::PostgresCluster() : folder_(QDir::tempPath() + QStringLiteral("/wall-pg-XXXXXX")) {
    if (!QFileInfo::exists(kPostgresBin + QStringLiteral("postgres"))) {
        problem_ = QStringLiteral("PostgreSQL 15 is not installed (scripts/deps.sh --test)");
        return;
    }
    const RunAs user = postgresUser();
    if (user.change && ::chown(QFile::encodeName(folder_.path()).constData(), user.uid, user.gid))
        problem_ = QStringLiteral("cannot hand the cluster's folder to nobody");
    const QString data = folder_.path() + QStringLiteral("/data");
    QProcess initdb;
    prepareChild(initdb, user);
    QString output;
    if (!runToEnd(initdb, kPostgresBin + QStringLiteral("initdb"),
                  {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("wall"),
                   QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                   QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                   QStringLiteral("--no-sync")},
                  60000, &output)) {
        problem_ = QStringLiteral("initdb failed: ") + output;
        return;
    }
    prepareChild(server_, user);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    // Only the unix socket in the cluster's own folder: no TCP port to clash
    // with anything. fsync is off: the tests kill the wall, never PostgreSQL.
    server_.start(kPostgresBin + QStringLiteral("postgres"),
                  {QStringLiteral("-D"), data, QStringLiteral("-k"), folder_.path(),
                   QStringLiteral("-c"), QStringLiteral("listen_addresses="), QStringLiteral("-c"),
                   QStringLiteral("fsync=off"), QStringLiteral("-c"),
                   QStringLiteral("max_connections=200"), QStringLiteral("-c"),
                   QStringLiteral("shared_buffers=32MB")});
    if (!server_.waitForStarted(10000)) {
        problem_ = QStringLiteral("postgres did not start");
        return;
    }
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
    admin.setHostName(folder_.path());
    admin.setUserName(QStringLiteral("wall"));
    admin.setDatabaseName(QStringLiteral("postgres"));
    const QDeadlineTimer deadline(30000);
    while (!admin.open()) {
        if (deadline.hasExpired() || server_.state() != QProcess::Running) {
            problem_ = QStringLiteral("postgres did not accept connections: ") +
                       admin.lastError().text() + QString::fromLocal8Bit(server_.readAll());
            return;
        }
        QThread::msleep(50);
    }
    running_ = true;
}

PostgresCluster::~PostgresCluster() {
    {
        QSqlDatabase admin = QSqlDatabase::database(kAdminConnection, false);
        admin.close();
    }
    QSqlDatabase::removeDatabase(kAdminConnection);
    if (server_.state() != QProcess::NotRunning) {
        // SIGINT is PostgreSQL's fast shutdown.
        ::kill(pid_t(server_.processId()), SIGINT);
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
}

QString PostgresCluster::createDatabase() {
    const QString name = QStringLiteral("wall_%1").arg(++databases_);
    QSqlQuery q(QSqlDatabase::database(kAdminConnection, false));
    // The name is this program's own counter; CREATE DATABASE takes no
    // bound values.
    if (!q.exec(QStringLiteral("CREATE DATABASE ") + name))
        return {};
    return name;
}

QString PostgresCluster::url(const QString& database) const {
    return QStringLiteral("postgresql://wall@localhost/%1?host=%2").arg(database, folder_.path());
}

DatabaseLocation PostgresCluster::location(const QString& database) const {
    QString error;
    return *DatabaseLocation::parse(url(database), &error);
}

TestDatabase freshDatabase(Backend backend, const QString& folder) {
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
    prepareChild(process_, RunAs());
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(wallBinary(),
                   QStringList{QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")} +
                       arguments);
    static const QRegularExpression listening(
        QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
        process_.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        output_ += QString::fromLocal8Bit(process_.readAll());
        const QRegularExpressionMatch m = listening.match(output_);
        if (m.hasMatch()) {
            port_ = quint16(m.captured(1).toUInt());
            return;
        }
    }
    output_ += QString::fromLocal8Bit(process_.readAll());
}

WallProcess::~WallProcess() {
    if (process_.state() != QProcess::NotRunning)
        stop();
}

QString WallProcess::output() {
    output_ += QString::fromLocal8Bit(process_.readAll());
    return output_;
}

void WallProcess::kill() {
    process_.kill();
    process_.waitForFinished(10000);
    port_ = 0;
}

int WallProcess::stop() {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished(5000);
        return -1;
    }
    port_ = 0;
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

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
    ASSERT_TRUE(temp_.isValid());
    database_ = freshDatabase(GetParam(), temp_.path());
    if (GetParam() == Backend::Postgres) {
        ASSERT_TRUE(PostgresCluster::shared().running())
            << PostgresCluster::shared().problem().toStdString();
    }
    ASSERT_FALSE(database_.argument.isEmpty());
}

void WallTest::TearDown() {
    store_.reset();
}

std::unique_ptr<WallProcess> WallTest::startWall(const QStringList& options) {
    auto wall = std::make_unique<WallProcess>(
        QStringList{QStringLiteral("--database"), database_.argument} + options);
    EXPECT_TRUE(wall->started()) << wall->output().toStdString();
    return wall;
}

SqlPhotoStore& WallTest::store() {
    if (!store_) {
        static int connections = 0;
        store_ = std::make_unique<SqlPhotoStore>(database_.location,
                                                 QStringLiteral("wall-test-%1").arg(++connections));
        EXPECT_TRUE(store_->isOpen()) << store_->error().toStdString();
    }
    return *store_;
}

std::vector<PhotoEntry> WallTest::allPhotos() {
    return store().page(std::nullopt, 1000000).value_or(std::vector<PhotoEntry>());
}

} // namespace ember::wall::test
