#pragma once

namespace ember {

// The app's only notion of time: monotonic milliseconds since the app started.
// The core reads time from here and nowhere else, so tests can drive a whole
// cook in virtual time and the desktop shell can run it faster (--time-scale).
class Clock {
public:
    virtual ~Clock() = default;
    virtual double nowMs() const = 0;
};

// A clock that only moves when told to; used by tests and benchmarks.
class ManualClock final : public Clock {
public:
    double nowMs() const override { return m_now; }
    void set(double ms) { m_now = ms; }
    void advance(double ms) { m_now += ms; }

private:
    double m_now = 0;
};

} // namespace ember
