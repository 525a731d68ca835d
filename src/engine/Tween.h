#pragma once

#include "engine/Node.h"
#include "engine/Scheduler.h"

#include <cmath>
#include <functional>
#include <list>
#include <optional>
#include <vector>

namespace ember {

enum class Ease {
    Linear,
    OutQuad,  // the default easing of moves that name none
    OutQuint, // 1 - (1 - f)^5
    OutExpo,  // 1 - 2^(-10 f), landing exactly on 1 at f = 1
};

// The share of the way covered at a fraction f (0..1) of a move's time.
inline double easeValue(Ease ease, double f) {
    if (f <= 0)
        return 0;
    if (f >= 1)
        return 1;
    switch (ease) {
    case Ease::Linear:
        return f;
    case Ease::OutQuad:
        return 1 - (1 - f) * (1 - f);
    case Ease::OutQuint:
        return 1 - std::pow(1 - f, 5);
    case Ease::OutExpo:
        return 1 - std::pow(2.0, -10 * f);
    }
    return f;
}

enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation };

double propValue(const Node& node, Prop prop);
void setProp(Node& node, Prop prop, double value);

struct Target {
    Prop prop;
    double value;
};

struct Move {
    std::vector<Target> to;
    double seconds = 0;
    Ease ease = Ease::OutQuad;
    double delaySeconds = 0;
    std::function<void()> onComplete;
};

// Moves node properties over time on the scheduler's frames. A new move of a
// property takes it over from a running (or delayed) move of the same node;
// a move left with no property of its own is dropped and its end action never
// runs. A move whose node has been destroyed is dropped the same way. Values are worked out from
// the clock at each frame, so they do not depend on the frame rate, and the last frame sets the
// exact target.
class Tweener {
public:
    explicit Tweener(Scheduler& scheduler);
    ~Tweener();
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void to(Node& node, Move move);
    // Positions on the way (not the end, which is exact) snap to this step in
    // design units, one device pixel: a frame of an easing tail that would
    // move a picture by less than a pixel then changes nothing and repaints
    // nothing. 0 (the default) snaps nothing.
    void setPixelStep(double designUnits) { m_pixelStep = designUnits; }
    // Stops every move of the node where it is; their end actions never run.
    void stop(const Node& node);
    bool isMoving(const Node& node) const;
    bool isMoving(const Node& node, Prop prop) const;
    // Moves still to run (not those whose node has gone).
    int activeCount() const;

    // Every move, running or still to start, goes on from where it is as
    // if the last ms milliseconds had not passed: a frame that was held up
    // (drawing pictures it met for the first time) then shows no jump.
    void postpone(double ms);
    // Runs fn with every move's node at the end of its move (its targets
    // set), then puts each back where it was: what the moves will show can
    // be prepared before they show it.
    void atEnds(const std::function<void()>& fn);
    // Runs one frame of every move (the scheduler calls this).
    void step();

private:
    struct Channel {
        Prop prop;
        double from = 0;
        double to = 0;
    };
    struct Tween {
        Node* node = nullptr;
        std::weak_ptr<const void> alive; // the node's life token
        std::vector<Target> targets;
        std::vector<Channel> channels;
        double startMs = 0;
        double durationMs = 0;
        Ease ease = Ease::OutQuad;
        bool started = false;
        std::function<void()> onComplete;
        bool dead = false;
    };
    std::optional<double> nextFrameWanted() const;
    void begin(Tween& t);
    void apply(Tween& t, double eased);

    Scheduler& m_scheduler;
    std::list<Tween> m_tweens;
    double m_pixelStep = 0;
};

} // namespace ember
