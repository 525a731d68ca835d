/*
 * Moves node properties from where they stand to their targets, working out each value from the
 * clock. to() queues a move, nextFrameWanted() tells the scheduler when a frame is needed, and
 * step(), run on that frame, sets the values. These share one list in which a finished, stopped or
 * orphaned move is first marked dead and erased later by to() or step(), so readers of the list
 * have to skip dead entries.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ember {

double propValue(const Node& node, Prop prop) {
    switch (prop) {
    case Prop::X:
        return node.x();
    case Prop::Y:
        return node.y();
    case Prop::ScaleX:
        return node.scaleX();
    case Prop::ScaleY:
        return node.scaleY();
    case Prop::Alpha:
        return node.alpha();
    case Prop::Rotation:
        return node.rotation();
    }
    return 0;
}

void setProp(Node& node, Prop prop, double value) {
    switch (prop) {
    case Prop::X:
        node.setX(value);
        break;
    case Prop::Y:
        node.setY(value);
        break;
    case Prop::ScaleX:
        node.setScaleX(value);
        break;
    case Prop::ScaleY:
        node.setScaleY(value);
        break;
    case Prop::Alpha:
        node.setAlpha(value);
        break;
    case Prop::Rotation:
        node.setRotation(value);
        break;
    }
}

Tweener::Tweener(Scheduler& scheduler) : m_scheduler(scheduler) {
    // Both callbacks hold this, so the destructor replaces them with empty ones; the scheduler
    // must outlive the tweener.
    m_scheduler.setAnimator([this] { return nextFrameWanted(); }, [this] { step(); });
}

Tweener::~Tweener() {
    m_scheduler.setAnimator({}, {});
}

void Tweener::stop(const Node& node) {
    for (Tween& t : m_tweens)
        if (t.node == &node)
            t.dead = true;
}

void Tweener::to(Node& node, Move move) {
    // Take the moved properties away from earlier moves of this node.
    for (Tween& t : m_tweens) {
        // The life token is checked before the address is compared, since a new node may occupy
        // the address of a destroyed one.
        if (!t.dead && t.alive.expired())
            t.dead = true;
        if (t.dead || t.node != &node)
            continue;
        auto taken = [&](Prop p) {
            return std::any_of(move.to.begin(), move.to.end(),
                               [p](const Target& x) { return x.prop == p; });
        };
        // Targets and channels are trimmed together: if X and Alpha are moving and a new move
        // names X, the old one carries on with Alpha alone.
        std::erase_if(t.targets, [&](const Target& x) { return taken(x.prop); });
        std::erase_if(t.channels, [&](const Channel& c) { return taken(c.prop); });
        if (t.targets.empty())
            t.dead = true;
    }
    std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });

    Tween t;
    t.node = &node;
    t.alive = node.lifeToken();
    t.targets = std::move(move.to);
    t.startMs = m_scheduler.nowMs() + std::max(0.0, move.delaySeconds) * 1000.0;
    t.durationMs = std::max(0.0, move.seconds) * 1000.0;
    t.ease = move.ease;
    t.onComplete = std::move(move.onComplete);
    m_tweens.push_back(std::move(t));
    // An undelayed move takes its start values now; a delayed one takes them in step(), from
    // wherever the node has got to by then.
    if (move.delaySeconds <= 0)
        begin(m_tweens.back());
    // A move begun outside a frame (from a camera's answer, say) wants frames
    // the driver may not have planned for.
    m_scheduler.scheduleChanged();
}

int Tweener::activeCount() const {
    return int(std::count_if(m_tweens.begin(), m_tweens.end(),
                             [](const Tween& t) { return !t.dead && !t.alive.expired(); }));
}

bool Tweener::isMoving(const Node& node) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(), [&](const Tween& t) {
        return !t.dead && !t.alive.expired() && t.node == &node;
    });
}

bool Tweener::isMoving(const Node& node, Prop prop) const {
    // Looks at targets, not channels, because a delayed move has no channels until it begins.
    for (const Tween& t : m_tweens)
        if (!t.dead && !t.alive.expired() && t.node == &node)
            for (const Target& x : t.targets)
                if (x.prop == prop)
                    return true;
    return false;
}

void Tweener::postpone(double ms) {
    if (ms <= 0)
        return;
    // With a start at 1000, a duration of 200 and the clock at 1150, a move is 0.75 through;
    // postponed by 50 it is 0.5 through.
    for (Tween& t : m_tweens)
        t.startMs += ms;
}

void Tweener::atEnds(const std::function<void()>& fn) {
    struct Was {
        Node* node;
        Prop prop;
        double value;
    };
    // Holds plain node pointers, so fn must not destroy a moving node. An undelayed move begun in
    // fn would start from the end values.
    std::vector<Was> was;
    for (const Tween& t : m_tweens) {
        if (t.dead || t.alive.expired())
            continue;
        for (const Target& x : t.targets) {
            was.push_back({t.node, x.prop, propValue(*t.node, x.prop)});
            setProp(*t.node, x.prop, x.value);
        }
    }
    fn();
    // Undone in reverse, so that if one property was saved twice, its earliest value is written
    // last and stands.
    for (auto w = was.rbegin(); w != was.rend(); ++w)
        setProp(*w->node, w->prop, w->value);
}

void Tweener::begin(Tween& t) {
    t.started = true;
    t.channels.clear();
    for (const Target& x : t.targets)
        t.channels.push_back({x.prop, propValue(*t.node, x.prop), x.value});
}

void Tweener::apply(Tween& t, double eased) {
    for (const Channel& c : t.channels) {
        double v = eased >= 1 ? c.to : c.from + (c.to - c.from) * eased;
        // With a step of 0.5, a position of 10.3 becomes 21 steps, or 10.5.
        if (eased < 1 && m_pixelStep > 0 && (c.prop == Prop::X || c.prop == Prop::Y))
            v = std::round(v / m_pixelStep) * m_pixelStep;
        setProp(*t.node, c.prop, v);
    }
}

std::optional<double> Tweener::nextFrameWanted() const {
    std::optional<double> best;
    for (const Tween& t : m_tweens) {
        if (t.dead || t.alive.expired())
            continue;
        // A running move wants the next frame of the cadence; a delayed one
        // the frame at its start.
        const double want = t.started ? -std::numeric_limits<double>::infinity() : t.startMs;
        // Minus infinity wins every comparison, so one running move outweighs any delayed start.
        best = best ? std::min(*best, want) : want;
    }
    return best;
}

void Tweener::step() {
    const double now = m_scheduler.nowMs();
    // End actions are collected because one that calls to() changes the list, which must not
    // happen during the loop below.
    std::vector<std::function<void()>> finished;
    for (Tween& t : m_tweens) {
        if (!t.dead && t.alive.expired())
            t.dead = true; // its node is gone, and with it the reason for the end action
        if (t.dead || now < t.startMs)
            continue;
        if (!t.started)
            begin(t);
        // A zero duration ends on its first frame without dividing by zero. At 150 of 200 ms f is
        // 0.75, which OutQuad eases to 0.9375.
        const double f = t.durationMs <= 0 ? 1.0 : (now - t.startMs) / t.durationMs;
        apply(t, f >= 1 ? 1.0 : easeValue(t.ease, f));
        if (f >= 1) {
            t.dead = true;
            if (t.onComplete)
                finished.push_back(std::move(t.onComplete));
        }
    }
    std::erase_if(m_tweens, [](const Tween& t) { return t.dead; });
    // End actions run after the frame's values are set; they may start new moves.
    for (auto& fn : finished)
        fn();
}

} // namespace ember
