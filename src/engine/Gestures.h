#pragma once

#include "platform/Photos.h"

#include <QPointF>

#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace ember {

// Transform gestures recognised from what the window feeds it, in stage
// units: a mouse drag moves; the wheel scales about the pointer and, with
// Shift, turns; two fingers on a touch screen move, pinch and turn; a touch
// pad's pinch and turn arrive ready made. A gesture starts only on an
// attached element, and only where nothing else (a button) is on top of it.
class StageGestures final : public TransformGestures {
public:
    StageGestures();
    ~StageGestures() override;

    std::unique_ptr<GestureAttachment>
    attach(Node& node, std::function<void(const GestureReport&)> onReport) override;

    // Whether a gesture would start at p over target (the window shows a
    // hand there), and whether one is being dragged now.
    bool startsAt(QPointF p, const Node* target) const { return bool(under(p, target)); }
    bool dragging() const { return !m_dragging.expired(); }
    // The pointer went down at p over target, the topmost node there.
    void press(QPointF p, const Node* target);
    void move(QPointF p);
    void release();
    // Wheel notches (120 eighths of a degree each, positive away from the user).
    void wheel(QPointF p, const Node* target, double notches, bool turn);
    // The touch points now down, in stage units; one point or none ends a
    // two-finger gesture.
    void touch(const std::vector<QPointF>& points, const Node* target);
    // A touch pad's pinch (scale factor) or turn (radians) about p.
    void pad(QPointF p, const Node* target, double scale, double rotation);

    static constexpr double kWheelScaleStep = 1.1;                  // per notch
    static constexpr double kWheelTurnStep = std::numbers::pi / 12; // 15 degrees, per notch

private:
    struct Attached;
    class Attachment;
    std::shared_ptr<Attached> under(QPointF p, const Node* target) const;
    void report(Attached& a, GestureReport r);
    void detach(Attached* a);

    std::vector<std::shared_ptr<Attached>> m_attached;
    std::weak_ptr<Attached> m_dragging;
    QPointF m_last;
    std::weak_ptr<Attached> m_pinching;
    std::vector<QPointF> m_fingers;
};

} // namespace ember
