#include "wall/SqlPhotoStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <sys/stat.h>

namespace ember::wall {

namespace {

// The statements both databases run. Values are always bound, never written
// into the text.
constexpr const char* kAddToUsage =
    "UPDATE wall_usage SET bytes = bytes + ? WHERE id = 1 AND bytes + ? <= ?";
// Photos stored together go in one statement: one round trip to the
// database for the whole group instead of one for each photo.
QString insertOf(std::size_t photos) {
    QString sql = QStringLiteral("INSERT INTO wall_photos (name, arrived, size, data) VALUES ");
    for (std::size_t i = 0; i < photos; ++i)
        sql += i == 0 ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
    return sql;
}
constexpr const char* kFirstPage = "SELECT name, arrived, size FROM wall_photos "
                                   "ORDER BY arrived DESC, name DESC LIMIT ?";
constexpr const char* kPageAfter = "SELECT name, arrived, size FROM wall_photos "
                                   "WHERE (arrived, name) < (?, ?) "
                                   "ORDER BY arrived DESC, name DESC LIMIT ?";
constexpr const char* kPhoto = "SELECT data FROM wall_photos WHERE name = ?";
constexpr const char* kDelete = "DELETE FROM wall_photos WHERE name = ? RETURNING size";
constexpr const char* kTakeFromUsage = "UPDATE wall_usage SET bytes = bytes - ? WHERE id = 1";
constexpr const char* kUsage = "SELECT bytes FROM wall_usage WHERE id = 1";
// The total and the newest arrival: every add raises the newest arrival and
// every remove lowers the total, so the pair changes with any change.
constexpr const char* kVersion = "SELECT (SELECT bytes FROM wall_usage WHERE id = 1), "
                                 "(SELECT MAX(arrived) FROM wall_photos)";

// Libpq options a location may carry. Anything else in a URL is refused, so
// a typo is not silently ignored.
const QStringList kPostgresOptions = {QStringLiteral("sslmode"), QStringLiteral("connect_timeout"),
                                      QStringLiteral("application_name"),
                                      QStringLiteral("sslrootcert")};

bool isPostgres(const DatabaseLocation& l) {
    return l.kind == DatabaseLocation::Kind::Postgres;
}

// Beside an SQLite wall, a hidden file saying that one is kept there. Its name
// does not start with the database's, so deleting "wall.db*" leaves it.
QString keptMarker(const QFileInfo& file) {
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".kept");
}

} // namespace

// Text without a PostgreSQL scheme is taken as an SQLite file path. `error` is written only when
// nothing is returned.
std::optional<DatabaseLocation> DatabaseLocation::parse(const QString& text, QString* error) {
    DatabaseLocation l;
    if (!text.startsWith(u"postgresql://") && !text.startsWith(u"postgres://")) {
        if (text.isEmpty()) {
            *error = QStringLiteral("no database given");
            return std::nullopt;
        }
        l.kind = Kind::Sqlite;
        l.file = text;
        return l;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        *error = QStringLiteral("the database URL is not valid: %1").arg(url.errorString());
        return std::nullopt;
    }
    if (!url.password().isEmpty()) {
        *error = QStringLiteral("the database URL holds a password; put it in PGPASSWORD or "
                                "~/.pgpass instead");
        return std::nullopt;
    }
    l.kind = Kind::Postgres;
    l.host = url.host();
    // -1 stands for a URL without a port; the constructor then leaves the driver's default in
    // place.
    l.port = url.port(-1);
    l.user = url.userName();
    // Drops the leading slash: "/wall" gives "wall", while "/" gives an empty name and "/a/b"
    // gives "a/b", both refused below.
    l.database = url.path().mid(1);
    if (l.database.isEmpty() || l.database.contains(u'/')) {
        *error = QStringLiteral("the database URL must name one database");
        return std::nullopt;
    }
    QStringList options;
    // Values are decoded before they are checked, so an escaped separator such as %3B is seen as
    // the semicolon it stands for. A semicolon or space inside a value could otherwise start a
    // further connection option.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        // Replaces the host part of the URL, which lets a location name a socket directory that
        // would not fit there.
        if (key == u"host") {
            l.host = value;
        } else if (kPostgresOptions.contains(key) && !value.contains(u';') &&
                   !value.contains(u' ')) {
            options << key + u'=' + value;
        } else {
            *error = QStringLiteral("the database URL has an option the wall does not take: %1")
                         .arg(key);
            return std::nullopt;
        }
    }
    l.options = options.join(u';');
    return l;
}

QString DatabaseLocation::describe() const {
    if (!isPostgres(*this))
        return QStringLiteral("SQLite %1").arg(file);
    return QStringLiteral("PostgreSQL database %1 on %2")
        .arg(database, host.isEmpty() ? QStringLiteral("the default host") : host);
}

SqlPhotoStore::SqlPhotoStore(const DatabaseLocation& location, const QString& connectionName,
                             Creation creation, std::chrono::milliseconds timeout)
    : m_location(location), m_connectionName(connectionName), m_timeout(timeout) {
    QSqlDatabase db = QSqlDatabase::addDatabase(isPostgres(m_location) ? QStringLiteral("QPSQL")
                                                                       : QStringLiteral("QSQLITE"),
                                                m_connectionName);
    if (!db.isValid()) {
        m_error = QStringLiteral("Qt has no %1 driver (is its package installed?)")
                      .arg(isPostgres(m_location) ? QStringLiteral("PostgreSQL")
                                                  : QStringLiteral("SQLite"));
        return;
    }
    if (isPostgres(m_location)) {
        db.setHostName(m_location.host);
        if (m_location.port > 0)
            db.setPort(m_location.port);
        db.setUserName(m_location.user);
        db.setDatabaseName(m_location.database);
        QString options = QStringLiteral("application_name=emberlord-wall;connect_timeout=10");
        if (!m_location.options.isEmpty())
            options += u';' + m_location.options;
        db.setConnectOptions(options);
    } else {
        const QFileInfo file(m_location.file);
        if (!QDir().mkpath(file.absolutePath())) {
            m_error = QStringLiteral("cannot make the folder %1").arg(file.absolutePath());
            return;
        }
        if (!file.exists() && creation == Creation::Existing) {
            m_error = QStringLiteral("%1 is gone").arg(file.absoluteFilePath());
            return;
        }
        if (!file.exists() && creation == Creation::FirstTimeOnly &&
            QFileInfo::exists(keptMarker(file))) {
            m_error = QStringLiteral("%1 is gone, but a wall was kept there: restore the file, "
                                     "or start with --new-wall to begin an empty one")
                          .arg(file.absoluteFilePath());
            return;
        }
        db.setDatabaseName(file.absoluteFilePath());
        // A moderator's command on the same file waits for the server's
        // short transactions instead of failing at once.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1")
                .arg(m_timeout.count() > 0 ? qint64(m_timeout.count()) : qint64(5000)));
    }
    m_open = connect() && (creation == Creation::Existing || createSchema()) && markKept();
}

bool SqlPhotoStore::markKept() {
    if (isPostgres(m_location))
        return true;
    const QFileInfo file(m_location.file);
    struct stat st {};
    if (::stat(QFile::encodeName(file.absoluteFilePath()).constData(), &st) != 0) {
        m_error = QStringLiteral("cannot find %1 just opened").arg(file.absoluteFilePath());
        return false;
    }
    m_fileDevice = st.st_dev;
    m_fileInode = st.st_ino;
    QFile marker(keptMarker(file));
    if (marker.exists())
        return true;
    if (!marker.open(QIODevice::WriteOnly) ||
        marker.write(QStringLiteral("emberlord-wall keeps its photos in %1 here; while this file "
                                    "is here, a missing %1 is not made anew without --new-wall.\n")
                         .arg(file.fileName())
                         .toUtf8()) < 0) {
        m_error = QStringLiteral("cannot write %1").arg(marker.fileName());
        return false;
    }
    return true;
}

bool SqlPhotoStore::fileIsGone() {
    if (isPostgres(m_location) || m_fileInode == 0)
        return false;
    struct stat st {};
    const QByteArray path = QFile::encodeName(QFileInfo(m_location.file).absoluteFilePath());
    return ::stat(path.constData(), &st) != 0 || st.st_dev != m_fileDevice ||
           st.st_ino != m_fileInode;
}

SqlPhotoStore::~SqlPhotoStore() {
    // Qt requires every query and handle on a connection to be gone before it is removed. The
    // statements go first, and the inner scope ends the local handle.
    m_statements.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SqlPhotoStore::connect() {
    m_statements.clear();
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    db.close();
    if (!db.open()) {
        m_error = QStringLiteral("cannot open %1: %2")
                      .arg(m_location.describe(), db.lastError().text().trimmed());
        return false;
    }
    QSqlQuery q(db);
    if (isPostgres(m_location)) {
        // "Table already exists" notices at every start say nothing useful.
        q.exec(QStringLiteral("SET client_min_messages TO warning"));
        // A statement or a lock that takes longer fails, and the request with
        // it, instead of holding a worker (and the clients behind it).
        if (m_timeout.count() > 0 &&
            (!q.exec(QStringLiteral("SET statement_timeout = %1").arg(m_timeout.count())) ||
             !q.exec(QStringLiteral("SET lock_timeout = %1").arg(m_timeout.count())))) {
            m_error = QStringLiteral("cannot set the timeouts on %1: %2")
                          .arg(m_location.describe(), q.lastError().text().trimmed());
            return false;
        }
        return true;
    }
    // WAL lets the page be read while a photo is written, and a commit is on
    // disk (synchronous=FULL) before the upload is answered.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next() ||
        q.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0 ||
        !q.exec(QStringLiteral("PRAGMA synchronous=FULL")) ||
        (!m_autoCheckpoint && !q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")))) {
        m_error = QStringLiteral("cannot switch %1 to WAL mode: %2")
                      .arg(m_location.describe(), q.lastError().text().trimmed());
        return false;
    }
    return true;
}

// Each statement leaves existing tables and rows alone, so this can run at every start. The usage
// table can hold only the row with id 1, and a total already there is kept. The index holds all
// the columns a page lists, in its sort order read backwards.
bool SqlPhotoStore::createSchema() {
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    const bool pg = isPostgres(m_location);
    // Names compare byte by byte in both databases, so pages break ties the
    // same way whatever the server's locale.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS wall_photos ("
                       "name TEXT %1 PRIMARY KEY, arrived BIGINT NOT NULL, "
                       "size BIGINT NOT NULL, data %2 NOT NULL)")
            .arg(pg ? QStringLiteral("COLLATE \"C\"") : QString(),
                 pg ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")),
        QStringLiteral("CREATE INDEX IF NOT EXISTS wall_photos_by_time "
                       "ON wall_photos (arrived, name, size)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS wall_usage ("
                       "id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "bytes BIGINT NOT NULL CHECK (bytes >= 0))"),
        QStringLiteral("INSERT INTO wall_usage (id, bytes) VALUES (1, 0) ON CONFLICT DO NOTHING"),
    };
    if (!begin()) {
        m_error = QStringLiteral("cannot start a transaction on %1").arg(m_location.describe());
        return false;
    }
    QSqlQuery q(db);
    // Several wall processes may start at once on one PostgreSQL database;
    // the lock makes them create the tables one after the other.
    if (pg && !q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(7317001)"))) {
        m_error = q.lastError().text().trimmed();
        rollback();
        return false;
    }
    for (const QString& s : statements) {
        if (!q.exec(s)) {
            m_error = QStringLiteral("cannot create the tables in %1: %2")
                          .arg(m_location.describe(), q.lastError().text().trimmed());
            rollback();
            return false;
        }
    }
    q.finish();
    // The advisory lock lasts as long as the transaction, so the commit also lets the next waiting
    // process in, which then finds the tables made.
    if (!commit()) {
        m_error = QStringLiteral("cannot create the tables in %1").arg(m_location.describe());
        return false;
    }
    return true;
}

bool SqlPhotoStore::begin() {
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    // SQLite takes the write lock at once, so two writers wait for each other
    // instead of one failing halfway.
    if (q.exec(isPostgres(m_location) ? QStringLiteral("BEGIN")
                                      : QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    m_error = q.lastError().text().trimmed();
    return false;
}

bool SqlPhotoStore::commit() {
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (q.exec(QStringLiteral("COMMIT")))
        return true;
    m_error = q.lastError().text().trimmed();
    rollback();
    return false;
}

void SqlPhotoStore::rollback() {
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.exec(QStringLiteral("ROLLBACK"));
}

QSqlQuery* SqlPhotoStore::statement(const QString& sql) {
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connectionName, false));
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            recover(*q);
            return nullptr;
        }
        it = m_statements.emplace(sql, std::move(q)).first;
    }
    return it->second.get();
}

void SqlPhotoStore::recover(const QSqlQuery& failed) {
    // Called outside any transaction, so the probe below fails only when the
    // connection does.
    // A probe never run has no error of its own; the reason already noted
    // stands then.
    const QString reason = failed.lastError().text().trimmed();
    if (!reason.isEmpty())
        m_error = reason;
    m_statements.clear();
    QSqlQuery probe(QSqlDatabase::database(m_connectionName, false));
    if (probe.exec(QStringLiteral("SELECT 1")))
        return;
    m_open = connect();
    m_reconnected = m_open;
}

PhotoStore::AddResult SqlPhotoStore::add(std::span<const NewPhoto> photos, qint64 capBytes) {
    qint64 total = 0;
    for (const NewPhoto& p : photos)
        total += p.jpeg.size();
    if (fileIsGone()) {
        m_error = QStringLiteral("%1 was deleted or moved away while open; photos are refused "
                                 "until the wall is restarted on its file")
                      .arg(QFileInfo(m_location.file).absoluteFilePath());
        return AddResult::Lost;
    }
    if (!begin()) {
        // Nothing has been sent yet, so after a reconnect the photos can be
        // stored at once instead of failing this upload.
        m_reconnected = false;
        QSqlQuery probe(QSqlDatabase::database(m_connectionName, false));
        recover(probe);
        if (!m_reconnected || !begin())
            return AddResult::Failed;
    }
    QSqlQuery* insert = statement(insertOf(photos.size()));
    if (!insert) {
        rollback();
        return AddResult::Failed;
    }
    int i = 0;
    for (const NewPhoto& p : photos) {
        insert->bindValue(i++, p.name);
        insert->bindValue(i++, p.arrived);
        insert->bindValue(i++, qint64(p.jpeg.size()));
        insert->bindValue(i++, p.jpeg);
    }
    if (!insert->exec()) {
        rollback();
        recover(*insert);
        return AddResult::Failed;
    }
    QSqlQuery* usage = statement(kAddToUsage);
    if (!usage) {
        rollback();
        return AddResult::Failed;
    }
    usage->bindValue(0, total);
    usage->bindValue(1, total);
    usage->bindValue(2, capBytes);
    if (!usage->exec()) {
        rollback();
        recover(*usage);
        return AddResult::Failed;
    }
    // The cap and the total are checked and raised in one statement, which
    // holds the row until commit: concurrent uploads, from this process or
    // another one on the same database, cannot pass the cap together. It
    // comes last, after the photos are written, so the row is held only for
    // the commit and writers on other connections write their photos
    // meanwhile; a wall found full rolls them back.
    if (usage->numRowsAffected() != 1) {
        rollback();
        return AddResult::Full;
    }
    return commit() ? AddResult::Stored : AddResult::Failed;
}

std::optional<std::vector<PhotoEntry>>
SqlPhotoStore::pageOnce(const std::optional<PageCursor>& after, int limit) {
    QSqlQuery* q = statement(after ? kPageAfter : kFirstPage);
    if (!q)
        return std::nullopt;
    // The limit is parameter 0 on the first page but parameter 2 after a cursor, whose two values
    // come first.
    int i = 0;
    if (after) {
        q->bindValue(i++, after->arrived);
        q->bindValue(i++, after->name);
    }
    q->bindValue(i, limit);
    if (!q->exec()) {
        recover(*q);
        return std::nullopt;
    }
    std::vector<PhotoEntry> entries;
    while (q->next())
        entries.push_back(
            {q->value(0).toString(), q->value(1).toLongLong(), q->value(2).toLongLong()});
    // Ends the read so the cached statement holds no open result, or SQLite snapshot, until its
    // next use.
    q->finish();
    return entries;
}

// An empty result with `failed` false means there is no such photo. `failed` must not be null
// here; photo passes its own variable.
std::optional<QByteArray> SqlPhotoStore::photoOnce(const QString& name, bool* failed) {
    *failed = false;
    QSqlQuery* q = statement(kPhoto);
    if (q) {
        q->bindValue(0, name);
        if (q->exec()) {
            std::optional<QByteArray> data;
            if (q->next())
                data = q->value(0).toByteArray();
            q->finish();
            return data;
        }
        recover(*q);
    }
    *failed = true;
    return std::nullopt;
}

// Deletes the photo and lowers the total in one transaction, so a failure between the two leaves
// both unchanged.
PhotoStore::RemoveResult SqlPhotoStore::remove(const QString& name) {
    if (!begin())
        return RemoveResult::Failed;
    QSqlQuery* del = statement(kDelete);
    if (!del) {
        rollback();
        return RemoveResult::Failed;
    }
    del->bindValue(0, name);
    if (!del->exec()) {
        rollback();
        recover(*del);
        return RemoveResult::Failed;
    }
    if (!del->next()) {
        del->finish();
        rollback();
        return RemoveResult::NotFound;
    }
    // Read before finish, which discards the row.
    const qint64 size = del->value(0).toLongLong();
    del->finish();
    QSqlQuery* usage = statement(kTakeFromUsage);
    if (!usage) {
        rollback();
        return RemoveResult::Failed;
    }
    usage->bindValue(0, size);
    // The table's check refuses a total below zero, so a size larger than the total fails here and
    // the photo stays.
    if (!usage->exec()) {
        rollback();
        recover(*usage);
        return RemoveResult::Failed;
    }
    return commit() ? RemoveResult::Removed : RemoveResult::Failed;
}

// Reads the running total instead of adding up the photos. A missing row counts as a failure, -1.
qint64 SqlPhotoStore::storedBytesOnce() {
    QSqlQuery* q = statement(kUsage);
    if (!q)
        return -1;
    if (!q->exec()) {
        recover(*q);
        return -1;
    }
    const qint64 bytes = q->next() ? q->value(0).toLongLong() : -1;
    q->finish();
    return bytes;
}

// A read that found the connection gone and made a new one is tried once
// more on the new one, so a restarted PostgreSQL costs no failed request.
template <typename Read> auto SqlPhotoStore::retried(Read read) {
    // An earlier write may have left this set; clearing it makes only a reconnect during this read
    // count.
    m_reconnected = false;
    auto result = read();
    if (m_reconnected) {
        m_reconnected = false;
        // The second result stands, good or bad, so a database that stays down costs two tries at
        // most.
        result = read();
    }
    return result;
}

std::optional<QByteArray> SqlPhotoStore::version() {
    return retried([&]() -> std::optional<QByteArray> {
        QSqlQuery* q = statement(kVersion);
        if (!q)
            return std::nullopt;
        if (!q->exec()) {
            recover(*q);
            return std::nullopt;
        }
        std::optional<QByteArray> v;
        if (q->next())
            v = QByteArray::number(q->value(0).toLongLong()) + ':' +
                QByteArray::number(q->value(1).toLongLong());
        q->finish();
        return v;
    });
}

void SqlPhotoStore::leaveCheckpointsToWorker() {
    m_autoCheckpoint = false;
    if (isPostgres(m_location))
        return;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
}

void SqlPhotoStore::checkpoint() {
    if (isPostgres(m_location))
        return;
    // PASSIVE copies what it can without waiting for readers or the writer.
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

std::optional<std::vector<PhotoEntry>> SqlPhotoStore::page(const std::optional<PageCursor>& after,
                                                           int limit) {
    return retried([&] { return pageOnce(after, limit); });
}

std::optional<QByteArray> SqlPhotoStore::photo(const QString& name, bool* failed) {
    // Each try resets this, so after a retry it tells only how the second one went.
    bool readFailed = false;
    auto data = retried([&] { return photoOnce(name, &readFailed); });
    if (failed)
        *failed = readFailed;
    return data;
}

qint64 SqlPhotoStore::storedBytes() {
    return retried([&] { return storedBytesOnce(); });
}

} // namespace ember::wall
