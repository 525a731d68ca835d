#pragma once

#include "engine/Node.h"

#include <functional>

namespace ember {

// Tolerances of the tap rule, in the owner's units.
inline constexpr double kTapTolerance = 25;
inline constexpr double kLastCancelTolerance = 26; // cancel6BTN
inline constexpr double kPhotoTapTolerance = 35;   // the photo screen's buttons

// The press and release points of the last touch on one owner's buttons. A
// release acts only if it lies strictly within the tolerance of the recorded
// press on both axes. The tracker does not care which button was pressed: a
// press on one button and a release on another count as a tap of the second.
struct TapTracker {
    double startTouchX = 0;
    double startTouchY = 0;
    double endTouchX = 0;
    double endTouchY = 0;

    void press(QPointF p) {
        startTouchX = p.x();
        startTouchY = p.y();
    }
    // Records the release point and tells whether the touch is a tap.
    bool release(QPointF p, double tolerance) {
        endTouchX = p.x();
        endTouchY = p.y();
        const double dx = startTouchX - endTouchX;
        const double dy = startTouchY - endTouchY;
        return dx < tolerance && dx > -tolerance && dy < tolerance && dy > -tolerance;
    }
};

// A button that follows the tap rule: its press handler records the point in
// the owner's coordinates; its release handler runs the action on a tap.
struct TapButton {
    Node& button;
    Node& owner;
    TapTracker& tracker;
    double tolerance = kTapTolerance;

    Handler pressHandler() const {
        return [&owner = owner, &tracker = tracker](const PointerEvent& e) {
            tracker.press(e.posIn(owner));
        };
    }
    Handler releaseHandler(std::function<void()> action) const {
        return [&owner = owner, &tracker = tracker, tol = tolerance,
                action = std::move(action)](const PointerEvent& e) {
            if (tracker.release(e.posIn(owner), tol))
                action();
        };
    }
    void attach(const QString& pressId, const QString& releaseId,
                std::function<void()> action) const {
        button.attach(PointerEventType::Press, pressId, pressHandler());
        button.attach(PointerEventType::Release, releaseId, releaseHandler(std::move(action)));
    }
};

} // namespace ember
