#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace ember::wall {

// One photo on the wall as the page and the moderators see it. The time it
// arrived is the only thing the wall keeps about an upload.
struct PhotoEntry {
    QString name;    // the server-made name, without ".jpg"
    qint64 arrived;  // milliseconds since the epoch, UTC
    qint64 size = 0; // bytes
};

struct NewPhoto {
    QString name;
    qint64 arrived;
    QByteArray jpeg;
};

// Where a page of the wall starts: the photos strictly older than this one,
// in the wall's order (newest first, then by name).
struct PageCursor {
    qint64 arrived;
    QString name;
};

// Photos and their index, behind the wall's few operations. Every operation
// is atomic; a failed one changes nothing.
class PhotoStore {
public:
    // Lost: the database file was deleted or moved while open; nothing more
    // can be stored until the wall is restarted on a file that is there.
    enum class AddResult { Stored, Full, Failed, Lost };

    virtual ~PhotoStore() = default;

    // Stores every photo or none: none when the stored total would pass
    // `capBytes` (Full) or the database fails (Failed).
    virtual AddResult add(std::span<const NewPhoto> photos, qint64 capBytes) = 0;
    // Up to `limit` photos, newest first, starting after `after` when given.
    // A failure gives nothing.
    virtual std::optional<std::vector<PhotoEntry>> page(const std::optional<PageCursor>& after,
                                                        int limit) = 0;
    // The stored bytes of a photo; empty when there is none (or on failure,
    // which `failed` tells apart).
    virtual std::optional<QByteArray> photo(const QString& name, bool* failed = nullptr) = 0;
    enum class RemoveResult { Removed, NotFound, Failed };
    virtual RemoveResult remove(const QString& name) = 0;
    // The bytes of every stored photo together; -1 on failure.
    virtual qint64 storedBytes() = 0;
    // A value that changes whenever a photo is added or removed (by any
    // process on the database), and is cheap to read; empty on failure.
    virtual std::optional<QByteArray> version() = 0;
    // Folds the write-ahead log back into the database, where there is one,
    // without making anyone wait; off the path of requests.
    virtual void checkpoint() {}
    // Why the last operation failed, for the operator's log.
    virtual QString error() const = 0;
};

} // namespace ember::wall
