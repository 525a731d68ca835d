#pragma once

#include "engine/Flick.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <optional>

namespace ember {

class Tweener;

// A page that slides up and down inside its screen, as the help page does: a
// press that moves kDeadZone units or more drags it, keeping its grip (the
// page does not jump when the drag begins); the release flings it on, and it
// glides to rest between its end and its top (planFlick), coming back to the
// nearer bound when it was dragged past one. A press stops a glide at once.
//
// On a desktop it also scrolls as a page there does: by the wheel's notches
// and a touch pad's fingers, and by the keys, each within the same bounds. A
// notch or a key glides the page to its new place in a short ease; the
// fingers move it as far as they move, and when they lift the page glides on
// at their speed as after a fling.
class PageScroll {
public:
    static constexpr double kDeadZone = 40;
    static constexpr double kResistance = 100;
    static constexpr double kNotch = 100;       // units a wheel notch scrolls
    static constexpr double kLine = 40;         // an arrow key
    static constexpr double kStepSeconds = 0.2; // a notch's or a key's glide
    // A page step keeps this share of the view: the line at its foot shows
    // again at its head.
    static constexpr double kPageShare = 0.875;

    // What a key asks of the page.
    enum class Step { LineUp, LineDown, PageUp, PageDown, Top, End };

    // The page moves inside screen (the pointer is read in the screen's
    // coordinates) at x, from top (its top showing) up to end (its end
    // showing; end <= top). releaseId names its release listener on the scene.
    PageScroll(Node& screen, Node& page, Tweener& tweener, Scheduler& scheduler, QString releaseId,
               double x, double top, double end);

    // A press on the page at the point, in the screen's coordinates.
    void press(QPointF at);
    // Wheel notches (positive away from the user: the page comes down,
    // towards its top); a fraction of one, as touch pads send, scrolls as
    // much less.
    void wheel(double notches);
    // A touch pad's fingers moved the page by dy units (positive down); the
    // page follows at once. fingersUp: they have left the pad, and the page
    // glides on at their speed.
    void pan(double dy, bool fingersUp);
    void step(Step step);
    // How much of the page shows at once: its view ends this far below the
    // page's top bound.
    void setViewHeight(double height) { m_viewHeight = height; }
    // Where a wheel or a key sends the page: the end of the glide under
    // way, else where it is.
    double target() const;
    // Puts the page back at its top; a glide stops.
    void reset();
    // The end bound, for a page whose length changes.
    void setEnd(double end) { m_end = std::min(end, m_top); }
    double top() const { return m_top; }
    double end() const { return m_end; }

    bool dragging() const { return m_dragging; }
    // The glide the last release started.
    const FlickPlan& lastFlick() const { return m_lastFlick; }

private:
    struct Sample {
        double y = 0, ms = 0;
    };
    void frame();
    void released();
    void fling(double vy);
    double pointerY() const;
    void glideTo(double y);
    double bounded(double y) const { return std::clamp(y, m_end, m_top); }

    Node& m_screen;
    Node& m_page;
    Tweener& m_tweener;
    Scheduler& m_scheduler;
    QString m_releaseId;
    double m_x, m_top, m_end;
    double m_pressY = 0;
    bool m_dragging = false;
    double m_grip = 0; // the page's y less the pointer's while it is dragged
    Sample m_last, m_before;
    FrameHandle m_frames;
    CallHandle m_turn; // the way back from past a bound
    FlickPlan m_lastFlick;
    double m_viewHeight = 0;
    std::optional<double> m_glideTo; // the end of a wheel's or a key's glide
    Sample m_pan;                    // the fingers' last move on a touch pad
    double m_panSpeed = 0;
};

} // namespace ember
