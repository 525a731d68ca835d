#pragma once

#include "engine/Clock.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace ember {

// Repeating timers, delayed calls and per-frame work, all on one thread and all
// timed by the injected Clock. The scheduler never waits: its driver (the
// desktop event loop, or VirtualTime in tests) asks when something is next due,
// sets the clock and calls runDue().
class Scheduler {
public:
    using TimerId = int;
    using CallId = int;
    using FrameId = int;

    static constexpr double kFrameIntervalMs = 1000.0 / 60.0;

    explicit Scheduler(const Clock& clock) : m_clock(clock) {}

    const Clock& clock() const { return m_clock; }
    double nowMs() const { return m_clock.nowMs(); }

    // A repeating timer, created stopped. A running timer fires every interval
    // after its start; a late fire is not repeated for the ticks it missed.
    TimerId createTimer(double intervalMs, std::function<void()> onTick);
    void startTimer(TimerId id);
    void stopTimer(TimerId id);
    // Stops the timer and sets its tick count back to zero.
    void resetTimer(TimerId id);
    bool isRunning(TimerId id) const;
    int tickCount(TimerId id) const;

    // Runs fn once after the given delay. A zero delay runs it at the next frame.
    CallId callLater(double seconds, std::function<void()> fn);

    // Per-frame callbacks run on every frame while they are registered.
    FrameId addFrameCallback(std::function<void()> fn);
    void removeFrameCallback(FrameId id);

    // The animator (the tween engine) says when it next needs a frame and is
    // stepped on every frame, before the frame callbacks.
    void setAnimator(std::function<std::optional<double>()> demand, std::function<void()> step) {
        m_frameDemand = std::move(demand);
        m_animatorStep = std::move(step);
    }

    // The earliest clock time at which runDue() has something to do.
    std::optional<double> nextDueMs() const;

    // Runs every timer and call that is due at the clock's current time, then a
    // frame if one is due. With forceFrame, a frame runs now if any frame work
    // is pending at all (tests use this to sample a tween at an exact time).
    void runDue(bool forceFrame = false);

private:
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

    bool frameWorkPending() const;
    std::optional<double> nextFrameMs() const;
    void runFrame();

    const Clock& m_clock;
    std::map<TimerId, Timer> m_timers;
    std::map<CallId, Call> m_calls;
    std::map<FrameId, std::function<void()>> m_frameCallbacks;
    std::function<std::optional<double>()> m_frameDemand;
    std::function<void()> m_animatorStep;
    int m_nextId = 1;
    double m_lastFrameMs = -1e18;
};

} // namespace ember
