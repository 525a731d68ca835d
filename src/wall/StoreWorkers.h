#pragma once

#include "wall/PhotoStore.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ember::wall {

// The database work of the wall, off its event thread: a few reader threads,
// each with a connection of its own, and one or more writer threads, each
// storing the photos waiting together in one transaction, so one commit (one
// fsync) serves several uploads, each answered only after that commit.
//
// A last thread folds SQLite's write-ahead log back into the database once a
// second, so no commit waits for that.
//
// Every job either runs within `maxWait` of being queued or is told it could
// not, so a slow or locked database costs a quick refusal, never a frozen
// server.
class StoreWorkers {
public:
    // Makes the store a worker uses, on that worker's own thread.
    // The first `writers` workers are the writers, the last one the
    // checkpointer.
    using Open = std::function<std::unique_ptr<PhotoStore>(int worker)>;
    // The store to read from, or null when the job waited past `maxWait`.
    using ReadJob = std::function<void(PhotoStore* store)>;
    // The photo's result, and the store's reason when it failed.
    using WriteDone = std::function<void(PhotoStore::AddResult result, const QString& error)>;

    StoreWorkers(Open open, int readers, int writers, std::chrono::milliseconds maxWait,
                 qint64 capBytes);
    ~StoreWorkers();
    StoreWorkers(const StoreWorkers&) = delete;
    StoreWorkers& operator=(const StoreWorkers&) = delete;

    // Both are called on a worker's thread.
    void read(ReadJob job);
    void write(NewPhoto photo, WriteDone done);

    // Photos stored together in one transaction at most.
    static constexpr std::size_t kMaxGroup = 64;
    // Jobs waiting at most, past which new ones are refused at once.
    static constexpr std::size_t kMaxQueued = 4096;

private:
    using Clock = std::chrono::steady_clock;
    struct Read {
        ReadJob job;
        Clock::time_point queued;
    };
    struct Write {
        NewPhoto photo;
        WriteDone done;
        Clock::time_point queued;
    };

    void readLoop(int worker);
    void writeLoop(int worker);
    void checkpointLoop(int worker);
    void storeGroup(PhotoStore& store, std::vector<Write>& group);

    Open m_open;
    std::chrono::milliseconds m_maxWait;
    qint64 m_capBytes;
    std::mutex m_mutex;
    std::condition_variable m_readable;
    std::condition_variable m_writable;
    std::condition_variable m_stopped;
    std::deque<Read> m_reads;
    std::deque<Write> m_writes;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace ember::wall
