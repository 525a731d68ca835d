#pragma once

#include "engine/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ember {

class Scheduler;

// Ownership of one registration with the scheduler (a timer, a delayed call
// or a frame callback). It is move-only and cancels the registration when it
// is destroyed or reassigned, so that nothing is called back after its owner
// has gone. It may outlive the scheduler; it then does nothing.
class ScheduleHandle {
public:
    ScheduleHandle() = default;
    ScheduleHandle(ScheduleHandle&& other) noexcept { *this = std::move(other); }
    ScheduleHandle& operator=(ScheduleHandle&& other) noexcept;
    ScheduleHandle(const ScheduleHandle&) = delete;
    ScheduleHandle& operator=(const ScheduleHandle&) = delete;
    ~ScheduleHandle() { cancel(); }

    // Drops the registration: a timer stops for good, a call never runs.
    void cancel();
    // Whether the registration is still with a living scheduler (a call that
    // has run is no longer).
    bool active() const;

protected:
    friend class Scheduler;
    ScheduleHandle(const std::shared_ptr<Scheduler*>& owner, int id) : m_owner(owner), m_id(id) {}
    Scheduler* scheduler() const;

    std::weak_ptr<Scheduler*> m_owner;
    int m_id = 0;
};

// A repeating timer, created stopped. A running timer fires every interval
// after its start; a late fire is not repeated for the ticks it missed, and
// the ticks after it keep their places: start + n intervals.
class TimerHandle final : public ScheduleHandle {
public:
    TimerHandle() = default;
    void start();
    void stop();
    // Stops the timer and sets its tick count back to zero.
    void reset();
    bool isRunning() const;
    int tickCount() const;

private:
    friend class Scheduler;
    using ScheduleHandle::ScheduleHandle;
};

// A delayed call; it runs once unless cancelled first.
class CallHandle final : public ScheduleHandle {
public:
    CallHandle() = default;

private:
    friend class Scheduler;
    using ScheduleHandle::ScheduleHandle;
};

// A per-frame callback; it runs on every frame while it is held.
class FrameHandle final : public ScheduleHandle {
public:
    FrameHandle() = default;

private:
    friend class Scheduler;
    using ScheduleHandle::ScheduleHandle;
};

// Repeating timers, delayed calls and per-frame work, all on one thread and all
// timed by the injected Clock. The scheduler never waits: its driver (the
// desktop event loop, or VirtualTime in tests) asks when something is next due,
// sets the clock and calls runDue().
//
// What falls due at the same moment runs in the order it was registered (six
// timers started in the same millisecond fire in the order they were made);
// nothing runs before its time; a wake-up that comes late runs each due timer
// once.
class Scheduler {
public:
    static constexpr double kFrameIntervalMs = 1000.0 / 60.0;

    explicit Scheduler(const Clock& clock) : m_clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& clock() const { return m_clock; }
    double nowMs() const { return m_clock.nowMs(); }

    [[nodiscard]] TimerHandle createTimer(double intervalMs, std::function<void()> onTick);
    // Runs fn once after the given delay. A zero delay runs it at the next frame.
    [[nodiscard]] CallHandle callLater(double seconds, std::function<void()> fn);
    [[nodiscard]] FrameHandle addFrameCallback(std::function<void()> fn);

    // The animator (the tween engine) says when it next needs a frame and is
    // stepped on every frame, before the frame callbacks.
    void setAnimator(std::function<std::optional<double>()> demand, std::function<void()> step) {
        m_frameDemand = std::move(demand);
        m_animatorStep = std::move(step);
    }

    // Told whenever something may now fall due sooner than the driver last
    // planned: a timer started, a call or a frame callback added, or the
    // animator given new work. A driver that sleeps until nextDueMs() asks
    // it again, whoever made the change and from whatever callback, so that
    // work registered from outside runDue() (a camera's answer, a picture
    // read on a worker, an HTTP reply) runs on time without other input.
    void onScheduleChanged(std::function<void()> fn) { m_onChanged = std::move(fn); }
    // The animator calls this when a move is added.
    void scheduleChanged() const {
        if (m_onChanged)
            m_onChanged();
    }

    // The earliest clock time at which runDue() has something to do.
    std::optional<double> nextDueMs() const;
    // Whether frames are wanted: a move runs, a frame callback is held or a
    // call waits for the next frame.
    bool framesWanted() const { return frameWorkPending(); }

    // Runs every timer and call that is due at the clock's current time, then a
    // frame if one is due. With forceFrame, a frame runs now if any frame work
    // is pending at all (tests use this to sample a tween at an exact time).
    void runDue(bool forceFrame = false);

    // How many registrations are held (tests use it to see that owners let go).
    int registrations() const {
        return int(m_timers.size() + m_calls.size() + m_frameCallbacks.size());
    }

private:
    friend class ScheduleHandle;
    friend class TimerHandle;
    struct Timer {
        double intervalMs = 1000;
        std::function<void()> onTick;
        bool running = false;
        double nextFireMs = 0;
        int count = 0;
    };
    struct Call {
        double dueMs = 0;
        bool nextFrame = false;
        std::function<void()> fn;
    };

    void release(int id);
    bool holds(int id) const;
    Timer* timer(int id);
    const Timer* timer(int id) const;
    bool frameWorkPending() const;
    std::optional<double> nextFrameMs() const;
    void runFrame();

    const Clock& m_clock;
    // Handles reach the scheduler through this, and stop when it is gone.
    std::shared_ptr<Scheduler*> m_self = std::make_shared<Scheduler*>(this);
    std::map<int, Timer> m_timers;
    std::map<int, Call> m_calls;
    std::map<int, std::function<void()>> m_frameCallbacks;
    std::function<std::optional<double>()> m_frameDemand;
    std::function<void()> m_animatorStep;
    std::function<void()> m_onChanged;
    int m_nextId = 1;
    double m_lastFrameMs = -1e18;
};

} // namespace ember
