#include "engine/Scheduler.h"

#include <algorithm>

namespace ember {

Scheduler::TimerId Scheduler::createTimer(double intervalMs, std::function<void()> onTick) {
    const TimerId id = m_nextId++;
    Timer t;
    t.intervalMs = intervalMs;
    t.onTick = std::move(onTick);
    m_timers.emplace(id, std::move(t));
    return id;
}

void Scheduler::startTimer(TimerId id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end() || it->second.running)
        return;
    it->second.running = true;
    it->second.nextFireMs = nowMs() + it->second.intervalMs;
}

void Scheduler::stopTimer(TimerId id) {
    if (auto it = m_timers.find(id); it != m_timers.end())
        it->second.running = false;
}

void Scheduler::resetTimer(TimerId id) {
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second.running = false;
        it->second.count = 0;
    }
}

bool Scheduler::isRunning(TimerId id) const {
    auto it = m_timers.find(id);
    return it != m_timers.end() && it->second.running;
}

int Scheduler::tickCount(TimerId id) const {
    auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.count;
}

Scheduler::CallId Scheduler::callLater(double seconds, std::function<void()> fn) {
    const CallId id = m_nextId++;
    Call c;
    c.nextFrame = seconds <= 0;
    c.dueMs = nowMs() + std::max(0.0, seconds) * 1000.0;
    c.fn = std::move(fn);
    m_calls.emplace(id, std::move(c));
    return id;
}

Scheduler::FrameId Scheduler::addFrameCallback(std::function<void()> fn) {
    const FrameId id = m_nextId++;
    m_frameCallbacks.emplace(id, std::move(fn));
    return id;
}

void Scheduler::removeFrameCallback(FrameId id) {
    m_frameCallbacks.erase(id);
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
        for (const auto& [id, t] : m_timers) {
            if (t.running && t.nextFireMs <= now && (!found || t.nextFireMs < best)) {
                best = t.nextFireMs;
                bestId = id;
                isTimer = true;
                found = true;
            }
        }
        for (const auto& [id, c] : m_calls) {
            if (!c.nextFrame && c.dueMs <= now && (!found || c.dueMs < best)) {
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
            t.nextFireMs += t.intervalMs;
            if (t.nextFireMs <= now)
                t.nextFireMs = now + t.intervalMs;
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
    m_lastFrameMs = nowMs();

    // Zero-delay calls made before this frame run now; those they make wait
    // for the next frame.
    std::vector<std::function<void()>> calls;
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        if (it->second.nextFrame) {
            calls.push_back(std::move(it->second.fn));
            it = m_calls.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : calls)
        fn();
    if (m_animatorStep)
        m_animatorStep();

    std::vector<FrameId> ids;
    ids.reserve(m_frameCallbacks.size());
    for (const auto& [id, fn] : m_frameCallbacks)
        ids.push_back(id);
    for (FrameId id : ids) {
        auto it = m_frameCallbacks.find(id);
        if (it != m_frameCallbacks.end()) {
            auto fn = it->second;
            fn();
        }
    }
}

} // namespace ember
