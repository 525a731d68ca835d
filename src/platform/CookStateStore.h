#pragma once

#include <QByteArray>
#include <QString>

namespace ember {

// Where the cook on the grill is kept between runs: one small file of the
// app's own format, replaced whole at every change. The store moves bytes;
// what they mean, and whether they can be used, is the core's to decide.
class CookStateStore {
public:
    struct Loaded {
        enum class Status { Missing, Read, Unreadable };
        Status status = Status::Missing;
        QByteArray bytes;
        // Why the file could not be read, as a phrase for a log line ("is a
        // FIFO"), when status is Unreadable.
        QString problem;
    };
    virtual ~CookStateStore() = default;
    // What the last run left; read once, at start-up.
    virtual Loaded load() = 0;
    // The stored state cannot be used: it is moved aside, never destroyed,
    // so that nothing is lost before the next store replaces it. Returns
    // where it went ("…/cook-state.json.bad"), or an empty string when it
    // could not be moved (stores then fail rather than overwrite it).
    virtual QString keepAside() = 0;
    // Replaces the stored state, whole or not at all, durably; false when it
    // could not (the store has logged why).
    virtual bool store(const QByteArray& bytes) = 0;
    // Why the last store failed, in a few words for the user; empty after a
    // store that worked.
    virtual QString storeFailure() const { return {}; }
};

} // namespace ember
