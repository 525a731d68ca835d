/*
 * Turns presses, moves, wheel steps, pad gestures and touch points into GestureReports for the
 * attached node they fall on. New input finds its node through under(), and report() passes on the
 * change since the last event, marking the first one of a gesture. A drag and a two-finger pinch
 * keep their node through weak pointers between events, so move() does nothing without an earlier
 * press(), while wheel() and pad() look the node up each time.
 */
#include "engine/Gestures.h"

#include "engine/Node.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ember {

// Shared, so that the copy an input method holds keeps it alive when the handler detaches it. The
// node may be followed only while life has not expired.
struct StageGestures::Attached {
    Node* node;
    std::weak_ptr<const void> life;
    std::function<void(const GestureReport&)> onReport;
    bool begun = false;
};

class StageGestures::Attachment final : public GestureAttachment {
public:
    Attachment(StageGestures& owner, std::shared_ptr<Attached> attached)
        : m_owner(owner), m_attached(std::move(attached)) {}
    // Uses the owner, so an attachment must not outlive its StageGestures.
    ~Attachment() override { m_owner.detach(m_attached.get()); }
    void reset() override {
        m_attached->begun = false;
        // Another attachment's drag goes on undisturbed.
        if (m_owner.m_dragging.lock() == m_attached)
            m_owner.m_dragging.reset();
        if (m_owner.m_pinching.lock() == m_attached)
            m_owner.m_pinching.reset();
    }

private:
    StageGestures& m_owner;
    std::shared_ptr<Attached> m_attached;
};

StageGestures::StageGestures() = default;
StageGestures::~StageGestures() = default;

std::unique_ptr<GestureAttachment>
StageGestures::attach(Node& node, std::function<void(const GestureReport&)> onReport) {
    auto attached =
        std::make_shared<Attached>(Attached{&node, node.lifeToken(), std::move(onReport)});
    m_attached.push_back(attached);
    return std::make_unique<Attachment>(*this, std::move(attached));
}

void StageGestures::detach(Attached* a) {
    std::erase_if(m_attached, [a](const auto& p) { return p.get() == a; });
}

std::shared_ptr<StageGestures::Attached> StageGestures::under(QPointF p, const Node* target) const {
    // Newest first: where attached nodes overlap, the later attachment wins. A null target finds
    // nothing.
    for (auto it = m_attached.rbegin(); it != m_attached.rend(); ++it) {
        const Attached& a = **it;
        if (a.life.expired() || !a.node->effectiveVisible())
            continue;
        // Only the element itself or what it holds: a button drawn over the
        // photo keeps its press.
        const Node* n = target;
        while (n && n != a.node)
            n = n->parent();
        if (n && a.node->stageBounds().contains(p))
            return *it;
    }
    return nullptr;
}

void StageGestures::report(Attached& a, GestureReport r) {
    if (a.life.expired())
        return;
    r.begins = !a.begun;
    // Set before the handler runs, so that a reset() made inside it holds and the next report
    // begins anew.
    a.begun = true;
    // The handler may detach or reset the gesture; the copy outlives that.
    const auto handler = a.onReport;
    handler(r);
}

void StageGestures::press(QPointF p, const Node* target) {
    const std::shared_ptr<Attached> a = under(p, target);
    if (!a)
        return;
    m_dragging = a;
    m_last = p;
    report(*a, {false, {}, 1, 0, p});
}

void StageGestures::move(QPointF p) {
    const std::shared_ptr<Attached> a = m_dragging.lock();
    if (!a)
        return;
    // Reports carry steps, not totals: a press at x = 10 and moves to 15 and 18 give 5, then 3.
    const QPointF offset = p - m_last;
    m_last = p;
    if (!offset.isNull())
        report(*a, {false, offset, 1, 0, p});
}

void StageGestures::release() {
    if (const std::shared_ptr<Attached> a = m_dragging.lock())
        a->begun = false;
    m_dragging.reset();
}

void StageGestures::wheel(QPointF p, const Node* target, double notches, bool turn) {
    const std::shared_ptr<Attached> a = under(p, target);
    if (!a || notches == 0)
        return;
    // The power lets steps multiply: two notches at once scale as much as two single ones, and a
    // notch back undoes one forward.
    GestureReport r{false, {}, 1, 0, p};
    if (turn)
        r.rotation = notches * kWheelTurnStep;
    else
        r.scale = std::pow(kWheelScaleStep, notches);
    report(*a, r);
    // During a drag the mark stays, so the next move does not begin a second gesture.
    if (m_dragging.expired())
        a->begun = false; // each turn of the wheel is a gesture of its own
}

void StageGestures::pad(QPointF p, const Node* target, double scale, double rotation) {
    const std::shared_ptr<Attached> a = under(p, target);
    if (!a || (scale == 1 && rotation == 0))
        return;
    report(*a, {false, {}, scale, rotation, p});
}

void StageGestures::touch(const std::vector<QPointF>& points, const Node* target) {
    if (points.size() < 2) {
        if (const std::shared_ptr<Attached> a = m_pinching.lock())
            a->begun = false;
        m_pinching.reset();
        m_fingers.clear();
        return;
    }
    const QPointF a0 = points[0], a1 = points[1];
    const QPointF centre = (a0 + a1) / 2;
    std::shared_ptr<Attached> a = m_pinching.lock();
    if (!a) {
        a = under(centre, target);
        if (!a)
            return;
        m_pinching = a;
        m_fingers = {a0, a1};
        // The first two-finger event only sets the starting points; changes are measured from the
        // next one on.
        report(*a, {false, {}, 1, 0, centre});
        return;
    }
    const QLineF before(m_fingers[0], m_fingers[1]);
    const QLineF now(a0, a1);
    GestureReport r{false, centre - before.center(), 1, 0, centre};
    // Fingers on one spot give no ratio or angle, so scale stays 1 and rotation 0.
    if (before.length() > 0 && now.length() > 0) {
        r.scale = now.length() / before.length();
        // Each angle lies within half a turn of zero, so crossing that seam looks like nearly a
        // full turn: from 3.0 to -3.0 gives -6.0, which is brought back to about 0.28.
        double turn = std::atan2(now.dy(), now.dx()) - std::atan2(before.dy(), before.dx());
        if (turn > std::numbers::pi)
            turn -= 2 * std::numbers::pi;
        else if (turn <= -std::numbers::pi)
            turn += 2 * std::numbers::pi;
        r.rotation = turn;
    }
    m_fingers = {a0, a1};
    report(*a, r);
}

} // namespace ember
