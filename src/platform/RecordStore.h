#pragma once

#include <QString>

#include <optional>

namespace ember {

// One persisted record: named whole-number values, kept in memory and written
// to the device by flush().
class Record {
public:
    virtual ~Record() = default;
    // The stored value, or nothing when the key is absent or holds no usable
    // number.
    virtual std::optional<double> get(const QString& key) const = 0;
    virtual void set(const QString& key, double value) = 0;
    // Writes the record; false when it could not be written (the values stay
    // in memory and the next flush writes them again).
    virtual bool flush() = 0;
    // Why the last flush failed, in a few words for the user ("No space left
    // on device"); empty after a flush that stored the record, or when the
    // store cannot say.
    virtual QString flushFailure() const { return {}; }
};

// The per-app store of named records. Opening a name always yields the same record.
class RecordStore {
public:
    virtual ~RecordStore() = default;
    virtual Record& open(const QString& name) = 0;
};

} // namespace ember
