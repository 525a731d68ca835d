#pragma once

namespace ember {

// A glide on one axis after a fling: the value starts at the fling's speed,
// slows down on a strong (quintic) ease-out and stops within its bounds. A
// glide that would run past a bound ends exactly on it; with time to spare
// it first runs past by a little and comes back, in at most the overshoot
// time more. A value that starts outside its bounds goes back to the nearer.
struct FlickParams {
    double velocity = 0; // units per second at the start
    double min = 0, max = 0;
    double resistance = 100; // units per second per second
    double minSeconds = 0.3, maxSeconds = 10;
    double overshootSeconds = 0.2;
};

struct FlickPlan {
    double end = 0;     // where the glide stops
    double seconds = 0; // its whole time
    // With an overshoot: the first leg runs towards turnAt on an ease of
    // firstSeconds; the second leaves it for end after turnSeconds, when
    // what is left of the first is less than half a unit (the ease's tail
    // would otherwise hold the value past the bound for a second and more
    // with nothing to see), and takes the rest, at most backSeconds.
    bool overshoots = false;
    double turnAt = 0;
    double firstSeconds = 0;
    double turnSeconds = 0;
    double backSeconds = 0;
};

// The initial slope of the quintic ease-out 1 - (1 - f)^5.
inline constexpr double kQuinticStartSlope = 5;

FlickPlan planFlick(double start, const FlickParams& p);

} // namespace ember
