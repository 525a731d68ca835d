#pragma once

#include "engine/Clock.h"

#include <QElapsedTimer>

namespace ember {

// The monotonic clock since start, running `scale` times faster than real time.
class ScaledClock final : public Clock {
public:
    explicit ScaledClock(double scale) : m_scale(scale > 0 ? scale : 1) { m_timer.start(); }
    double nowMs() const override { return double(m_timer.nsecsElapsed()) / 1e6 * m_scale; }
    double scale() const { return m_scale; }

private:
    QElapsedTimer m_timer;
    double m_scale;
};

} // namespace ember
