#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ember {

// --- handles -------------------------------------------------------------------

ScheduleHandle& ScheduleHandle::operator=(ScheduleHandle&& other) noexcept {
    if (this != &other) {
        cancel();
        m_owner = std::move(other.m_owner);
        m_id = std::exchange(other.m_id, 0);
        other.m_owner.reset();
    }
    return *this;
}

Scheduler* ScheduleHandle::scheduler() const {
    const auto owner = m_owner.lock();
    return owner ? *owner : nullptr;
}

void ScheduleHandle::cancel() {
    if (Scheduler* s = scheduler())
        s->release(m_id);
    m_owner.reset();
    m_id = 0;
}

bool ScheduleHandle::active() const {
    const Scheduler* s = scheduler();
    return s && s->holds(m_id);
}

void TimerHandle::start() {
    Scheduler* s = scheduler();
    Scheduler::Timer* t = s ? s->timer(m_id) : nullptr;
    if (!t || t->running)
        return;
    t->running = true;
    t->nextFireMs = s->nowMs() + t->intervalMs;
    s->scheduleChanged();
}

void TimerHandle::stop() {
    if (Scheduler* s = scheduler())
        if (Scheduler::Timer* t = s->timer(m_id))
            t->running = false;
}

void TimerHandle::reset() {
    if (Scheduler* s = scheduler()) {
        if (Scheduler::Timer* t = s->timer(m_id)) {
            t->running = false;
            t->count = 0;
        }
    }
}

bool TimerHandle::isRunning() const {
    const Scheduler* s = scheduler();
    const Scheduler::Timer* t = s ? s->timer(m_id) : nullptr;
    return t && t->running;
}

int TimerHandle::tickCount() const {
    const Scheduler* s = scheduler();
    const Scheduler::Timer* t = s ? s->timer(m_id) : nullptr;
    return t ? t->count : 0;
}

// --- the scheduler ---------------------------------------------------------------

Scheduler::~Scheduler() {
    // Handles that outlive the scheduler find nothing behind their pointer.
    *m_self = nullptr;
}

TimerHandle Scheduler::createTimer(double intervalMs, std::function<void()> onTick) {
    const int id = m_nextId++;
    Timer t;
    t.intervalMs = intervalMs;
    t.onTick = std::move(onTick);
    m_timers.emplace(id, std::move(t));
    return TimerHandle(m_self, id);
}

CallHandle Scheduler::callLater(double seconds, std::function<void()> fn) {
    const int id = m_nextId++;
    Call c;
    c.nextFrame = seconds <= 0;
    c.dueMs = nowMs() + std::max(0.0, seconds) * 1000.0;
    c.fn = std::move(fn);
    m_calls.emplace(id, std::move(c));
    scheduleChanged();
    return CallHandle(m_self, id);
}

FrameHandle Scheduler::addFrameCallback(std::function<void()> fn) {
    const int id = m_nextId++;
    m_frameCallbacks.emplace(id, std::move(fn));
    scheduleChanged();
    return FrameHandle(m_self, id);
}

void Scheduler::release(int id) {
    m_timers.erase(id);
    m_calls.erase(id);
    m_frameCallbacks.erase(id);
}

bool Scheduler::holds(int id) const {
    return m_timers.count(id) || m_calls.count(id) || m_frameCallbacks.count(id);
}

Scheduler::Timer* Scheduler::timer(int id) {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : &it->second;
}

const Scheduler::Timer* Scheduler::timer(int id) const {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? nullptr : &it->second;
}

bool Scheduler::frameWorkPending() const {
    return nextFrameMs().has_value();
}

std::optional<double> Scheduler::nextFrameMs() const {
    const double cadence = m_lastFrameMs + kFrameIntervalMs;
    std::optional<double> wanted;
    bool now = !m_frameCallbacks.empty();
    for (const auto& [id, c] : m_calls)
        now = now || c.nextFrame;
    if (now)
        wanted = cadence;
    if (m_frameDemand) {
        if (auto d = m_frameDemand()) {
            const double t = std::max(*d, cadence);
            wanted = wanted ? std::min(*wanted, t) : t;
        }
    }
    return wanted;
}

std::optional<double> Scheduler::nextDueMs() const {
    std::optional<double> due = nextFrameMs();
    auto consider = [&due](double t) { due = due ? std::min(*due, t) : t; };
    for (const auto& [id, t] : m_timers)
        if (t.running)
            consider(t.nextFireMs);
    for (const auto& [id, c] : m_calls)
        if (!c.nextFrame)
            consider(c.dueMs);
    return due;
}

void Scheduler::runDue(bool forceFrame) {
    const double now = nowMs();

    // Timers and timed calls in the order they fell due; anything they add that
    // is already due runs in the same pass.
    for (;;) {
        double best = now;
        bool found = false;
        bool isTimer = false;
        int bestId = 0;
        // Equal deadlines go by id, the order of registration.
        auto earlier = [&](double due, int id) {
            return !found || due < best || (due == best && id < bestId);
        };
        for (const auto& [id, t] : m_timers) {
            if (t.running && t.nextFireMs <= now && earlier(t.nextFireMs, id)) {
                best = t.nextFireMs;
                bestId = id;
                isTimer = true;
                found = true;
            }
        }
        for (const auto& [id, c] : m_calls) {
            if (!c.nextFrame && c.dueMs <= now && earlier(c.dueMs, id)) {
                best = c.dueMs;
                bestId = id;
                isTimer = false;
                found = true;
            }
        }
        if (!found)
            break;
        if (isTimer) {
            Timer& t = m_timers.at(bestId);
            // Woken late (the machine slept, the process was stopped), the
            // timer skips the ticks it missed but keeps its phase: a
            // countdown's ticks stay on its own seconds.
            t.nextFireMs += t.intervalMs;
            if (t.nextFireMs <= now)
                t.nextFireMs +=
                    (std::floor((now - t.nextFireMs) / t.intervalMs) + 1) * t.intervalMs;
            ++t.count;
            auto fn = t.onTick; // the callback may stop, reset or restart its timer
            fn();
        } else {
            auto fn = std::move(m_calls.at(bestId).fn);
            m_calls.erase(bestId);
            fn();
        }
    }

    // The clock may have moved on while the timers ran.
    if (auto f = nextFrameMs(); f && (forceFrame || *f <= nowMs()))
        runFrame();
}

void Scheduler::runFrame() {
    // A wake-up comes a little after its frame was due; the frames keep their
    // cadence from when they were due, so that those small delays do not add
    // up into a lower frame rate (17.5 ms frames are 57 a second, not 60).
    const double now = nowMs();
    const double due = m_lastFrameMs + kFrameIntervalMs;
    m_lastFrameMs = now >= due && now - due < kFrameIntervalMs ? due : now;

    // Zero-delay calls made before this frame run now; those they make wait
    // for the next frame.
    // A call cancelled by an earlier one in the same frame does not run.
    std::vector<int> calls;
    for (const auto& [id, c] : m_calls)
        if (c.nextFrame)
            calls.push_back(id);
    for (int id : calls) {
        auto it = m_calls.find(id);
        if (it == m_calls.end())
            continue;
        auto fn = std::move(it->second.fn);
        m_calls.erase(it);
        fn();
    }
    if (m_animatorStep)
        m_animatorStep();

    std::vector<int> ids;
    ids.reserve(m_frameCallbacks.size());
    for (const auto& [id, fn] : m_frameCallbacks)
        ids.push_back(id);
    for (int id : ids) {
        auto it = m_frameCallbacks.find(id);
        if (it != m_frameCallbacks.end()) {
            auto fn = it->second;
            fn();
        }
    }
}

} // namespace ember
