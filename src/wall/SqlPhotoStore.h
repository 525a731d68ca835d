#pragma once

#include "wall/PhotoStore.h"

#include <QSqlDatabase>
#include <QString>

#include <chrono>
#include <map>
#include <memory>

class QSqlQuery;

namespace ember::wall {

// Where the photos are kept: an SQLite file (the embedded default) or a
// PostgreSQL database that several wall processes share.
struct DatabaseLocation {
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString file; // SQLite
    // PostgreSQL. `host` may be a folder holding the server's unix socket.
    // The password is never part of the location: libpq takes it from
    // PGPASSWORD or ~/.pgpass, so it stays out of command lines and logs.
    QString host;
    int port = -1;
    QString user;
    QString database;
    QString options; // libpq options, "name=value;name=value"

    // A PostgreSQL URL, postgresql://[user@][host][:port]/database[?host=/socket/dir&sslmode=...],
    // or else the path of an SQLite file. A URL with a password is refused.
    static std::optional<DatabaseLocation> parse(const QString& text, QString* error);
    // For logs: never holds a secret.
    QString describe() const;
};

// The photo store on Qt Sql. SQLite and PostgreSQL run the same statements;
// only the column type of the pictures, the name collation and how a write
// transaction takes its lock differ.
class SqlPhotoStore final : public PhotoStore {
public:
    // Whether a new, empty SQLite wall may be made where its folder shows one
    // was kept before (the file since deleted or moved away).
    // Existing: the wall and its tables are there already (a server's
    // worker, which must not race the others to create them).
    enum class Creation { FirstTimeOnly, EvenWhereOneWas, Existing };

    // Opens (and creates when needed) the database. Check `isOpen`; `error`
    // says why it is not.
    // A `timeout` bounds every statement and every wait for a lock (the
    // server's); without one, a lock is waited for 5 s (a moderator's command).
    SqlPhotoStore(const DatabaseLocation& location, const QString& connectionName,
                  Creation creation = Creation::FirstTimeOnly,
                  std::chrono::milliseconds timeout = {});
    ~SqlPhotoStore() override;
    SqlPhotoStore(const SqlPhotoStore&) = delete;
    SqlPhotoStore& operator=(const SqlPhotoStore&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const override { return m_error; }

    AddResult add(std::span<const NewPhoto> photos, qint64 capBytes) override;
    std::optional<std::vector<PhotoEntry>> page(const std::optional<PageCursor>& after,
                                                int limit) override;
    std::optional<QByteArray> photo(const QString& name, bool* failed = nullptr) override;
    RemoveResult remove(const QString& name) override;
    qint64 storedBytes() override;
    std::optional<QByteArray> version() override;
    void checkpoint() override;
    // SQLite: commits no longer fold the log back themselves; a worker calls
    // checkpoint() instead, so no upload waits for it.
    void leaveCheckpointsToWorker();

private:
    bool connect();
    // SQLite: whether the file open is still the one at its path. A wall
    // whose file was deleted or moved would go on writing into a file no
    // one will ever open again.
    bool fileIsGone();
    bool markKept();
    bool createSchema();
    bool begin();
    bool commit();
    void rollback();
    // A prepared statement, prepared once per connection.
    QSqlQuery* statement(const QString& sql);
    // After a failed statement: reconnects when the connection itself is
    // gone (a restarted PostgreSQL), so the next request works again.
    void recover(const QSqlQuery& failed);
    template <typename Read> auto retried(Read read);
    std::optional<std::vector<PhotoEntry>> pageOnce(const std::optional<PageCursor>& after,
                                                    int limit);
    std::optional<QByteArray> photoOnce(const QString& name, bool* failed);
    qint64 storedBytesOnce();

    DatabaseLocation m_location;
    QString m_connectionName;
    bool m_open = false;
    bool m_reconnected = false;
    std::chrono::milliseconds m_timeout;
    bool m_autoCheckpoint = true;
    // The SQLite file's identity as opened.
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    QString m_error;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements;
};

} // namespace ember::wall
