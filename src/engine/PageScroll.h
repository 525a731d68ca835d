#pragma once

#include "engine/Flick.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace ember {

class Tweener;

// A page that slides up and down inside its screen, as the help page does: a
// press that moves kDeadZone units or more drags it, keeping its grip (the
// page does not jump when the drag begins); the release flings it on, and it
// glides to rest between its end and its top (planFlick), coming back to the
// nearer bound when it was dragged past one. A press stops a glide at once.
class PageScroll {
public:
    static constexpr double kDeadZone = 40;
    static constexpr double kResistance = 100;

    // The page moves inside screen (the pointer is read in the screen's
    // coordinates) at x, from top (its top showing) up to end (its end
    // showing; end <= top). releaseId names its release listener on the scene.
    PageScroll(Node& screen, Node& page, Tweener& tweener, Scheduler& scheduler, QString releaseId,
               double x, double top, double end);

    // A press on the page at the point, in the screen's coordinates.
    void press(QPointF at);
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
};

} // namespace ember
