#pragma once

#include "engine/Flick.h"
#include "engine/Scheduler.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

class Tweener;

// The scrolling how-to page: a press that moves 40 units or more drags the
// page, keeping its grip; the release flings it on, and it glides to rest
// within its bounds.
class HelpScreen final : public Overlay {
public:
    static constexpr double kPageX = 72;
    static constexpr double kPageTop = 162;   // the top of the page showing
    static constexpr double kPageEnd = -3575; // its end showing
    static constexpr double kDeadZone = 40;
    static constexpr double kResistance = 100;

    HelpScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler);

    // Puts the page back at its top.
    void resetHowToPosition();

    bool dragging() const { return m_dragging; }
    int dragCounter() const { return m_dragCounter; }
    // The glide the last release started.
    const FlickPlan& lastFlick() const { return m_lastFlick; }

private:
    struct Sample {
        double y = 0, x = 0, ms = 0;
    };
    void pressed(QPointF at);
    void frame();
    void released();
    void fling(double vx, double vy);

    Node& m_page;
    Tweener& m_tweener;
    Scheduler& m_scheduler;
    double m_pressY = 0;
    int m_dragCounter = 1;
    bool m_dragging = false;
    double m_grip = 0; // the page's y less the pointer's while it is dragged
    Sample m_last, m_before;
    FrameHandle m_frames;
    CallHandle m_turn; // the way back from past a bound
    FlickPlan m_lastFlick;
};

} // namespace ember
