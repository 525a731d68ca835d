/*
 * Carries jobs from the caller to threads that own a store each. Calls push onto two bounded
 * queues under one mutex; a loop pops a job, releases the mutex, and only then touches its store
 * or runs a callback. Every loop opens its store on entry and keeps it until it returns. The stop
 * flag shares that mutex, and readers and writers empty their queues before obeying it, so queued
 * work is still answered at shutdown.
 */
#include "wall/StoreWorkers.h"

namespace ember::wall {

namespace {

const QString kTooLong = QStringLiteral("the database did not take the photo in time");

} // namespace

StoreWorkers::StoreWorkers(Open open, int readers, int writers, std::chrono::milliseconds maxWait,
                           qint64 capBytes)
    : m_open(std::move(open)), m_maxWait(maxWait), m_capBytes(capBytes) {
    // Worker numbers run writers, readers, checkpointer: 2 writers and 3 readers give 0-1, 2-4 and
    // 5. A count below one becomes one, since a queue without a thread would never be served.
    const int writing = std::max(1, writers);
    for (int i = 0; i < writing; ++i)
        m_threads.emplace_back([this, i] { writeLoop(i); });
    const int last = writing + std::max(1, readers);
    for (int i = writing; i < last; ++i)
        m_threads.emplace_back([this, i] { readLoop(i); });
    m_threads.emplace_back([this, last] { checkpointLoop(last); });
}

StoreWorkers::~StoreWorkers() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so a thread between testing its condition and going to sleep cannot
        // miss the wake-up.
        m_stopping = true;
    }
    m_readable.notify_all();
    m_writable.notify_all();
    m_stopped.notify_all();
    // Callbacks of jobs still queued run during these joins, so whatever they capture must outlive
    // this destructor.
    for (std::thread& t : m_threads)
        t.join();
}

void StoreWorkers::read(ReadJob job) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_reads.size() < kMaxQueued) {
            m_reads.push_back({std::move(job), Clock::now()});
            m_readable.notify_one();
            return;
        }
    }
    // A full queue is answered on the caller's own thread, with the mutex already released.
    job(nullptr);
}

void StoreWorkers::write(NewPhoto photo, WriteDone done) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_writes.size() < kMaxQueued) {
            m_writes.push_back({std::move(photo), std::move(done), Clock::now()});
            m_writable.notify_one();
            return;
        }
    }
    done(PhotoStore::AddResult::Failed, kTooLong);
}

void StoreWorkers::readLoop(int worker) {
    const std::unique_ptr<PhotoStore> store = m_open(worker);
    for (;;) {
        Read next;
        {
            std::unique_lock lock(m_mutex);
            m_readable.wait(lock, [this] { return m_stopping || !m_reads.empty(); });
            // An empty queue after the wait can only mean stopping.
            if (m_reads.empty())
                return;
            next = std::move(m_reads.front());
            m_reads.pop_front();
        }
        next.job(Clock::now() - next.queued > m_maxWait ? nullptr : store.get());
    }
}

void StoreWorkers::writeLoop(int worker) {
    const std::unique_ptr<PhotoStore> store = m_open(worker);
    std::vector<Write> group;
    for (;;) {
        group.clear();
        {
            std::unique_lock lock(m_mutex);
            m_writable.wait(lock, [this] { return m_stopping || !m_writes.empty(); });
            if (m_writes.empty())
                return;
            // Everything that came while the last group was being committed
            // goes into the next one.
            while (!m_writes.empty() && group.size() < kMaxGroup) {
                group.push_back(std::move(m_writes.front()));
                m_writes.pop_front();
            }
        }
        // Photos that waited too long are refused, not stored late: their
        // clients have been told nothing yet, and may try again.
        const Clock::time_point now = Clock::now();
        // The predicate runs once per element, so each refused photo is answered exactly once.
        std::erase_if(group, [&](Write& w) {
            if (now - w.queued <= m_maxWait)
                return false;
            w.done(PhotoStore::AddResult::Failed, kTooLong);
            return true;
        });
        if (!group.empty())
            storeGroup(*store, group);
    }
}

void StoreWorkers::checkpointLoop(int worker) {
    const std::unique_ptr<PhotoStore> store = m_open(worker);
    std::unique_lock lock(m_mutex);
    // False after a second without a stop, which leads to a checkpoint; true ends the loop at
    // once.
    while (!m_stopped.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; })) {
        // Held through the checkpoint, the mutex would block read(), write() and the other loops.
        lock.unlock();
        store->checkpoint();
        lock.lock();
    }
}

void StoreWorkers::storeGroup(PhotoStore& store, std::vector<Write>& group) {
    if (group.size() > 1) {
        // Copied rather than moved, because the one-by-one pass below needs the photos again.
        std::vector<NewPhoto> photos;
        photos.reserve(group.size());
        for (const Write& w : group)
            photos.push_back(w.photo);
        if (store.add(photos, m_capBytes) == PhotoStore::AddResult::Stored) {
            for (Write& w : group)
                w.done(PhotoStore::AddResult::Stored, {});
            return;
        }
        // The group did not fit under the cap together, or failed: each
        // photo on its own, so one that fits is not refused for another.
    }
    for (Write& w : group) {
        const PhotoStore::AddResult result = store.add({&w.photo, 1}, m_capBytes);
        w.done(result, result == PhotoStore::AddResult::Stored ? QString() : store.error());
    }
}

} // namespace ember::wall
