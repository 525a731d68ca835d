#include "engine/Flick.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// The time in which an eased move of the given distance starts at the
// given speed.
double secondsFor(double distance, double speed, const FlickParams& p) {
    if (speed <= 0)
        return p.minSeconds;
    return std::clamp(kQuinticStartSlope * std::abs(distance) / speed, p.minSeconds, p.maxSeconds);
}

} // namespace

FlickPlan planFlick(double start, const FlickParams& p) {
    const double speed = std::abs(p.velocity);
    FlickPlan plan;
    if (start > p.max || start < p.min) {
        // Dragged past a bound: back to it, as fast as the fling went that
        // way, or in the shortest time.
        plan.end = start > p.max ? p.max : p.min;
        const bool towards = (plan.end - start) * p.velocity > 0;
        plan.seconds = towards ? secondsFor(plan.end - start, speed, p) : p.minSeconds;
        return plan;
    }
    // Free of its bounds the value would slow to rest in speed / resistance
    // seconds, covering what an ease-out starting at that speed covers.
    const double free = std::clamp(speed / p.resistance, p.minSeconds, p.maxSeconds);
    const double natural = start + p.velocity * free / kQuinticStartSlope;
    if (natural <= p.max && natural >= p.min) {
        plan.end = natural;
        plan.seconds = free;
        return plan;
    }
    plan.end = natural > p.max ? p.max : p.min;
    const double toBound = secondsFor(plan.end - start, speed, p);
    const double extra = std::clamp(free - toBound, 0.0, p.overshootSeconds);
    // Past the bound by what the leftover speed carries in half the spare
    // time, never further than the glide itself would have gone.
    const double past =
        std::min(std::abs(natural - plan.end), speed * extra / (2 * kQuinticStartSlope));
    if (extra <= 0 || past <= 0) {
        plan.seconds = toBound;
        return plan;
    }
    plan.overshoots = true;
    plan.turnAt = plan.end + (natural > plan.end ? past : -past);
    plan.firstSeconds = toBound + extra / 2;
    plan.seconds = toBound + extra;
    const double way = std::abs(plan.turnAt - start);
    const double nearlyThere = way > 0.5 ? 1 - std::pow(0.5 / way, 1.0 / 5) : 1;
    plan.turnSeconds = nearlyThere * plan.firstSeconds;
    plan.backSeconds = extra / 2;
    return plan;
}

} // namespace ember
