#pragma once

#include "engine/PageScroll.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

class Tweener;

// The scrolling how-to page: a press that moves 40 units or more drags the
// page, keeping its grip; the release flings it on, and it glides to rest
// within its bounds (a PageScroll).
class HelpScreen final : public Overlay {
public:
    static constexpr double kPageX = 72;
    static constexpr double kPageTop = 162;    // the top of the page showing
    static constexpr double kPageEnd = -3575;  // its end showing
    static constexpr double kViewBottom = 640; // the page shows down to here
    static constexpr double kDeadZone = PageScroll::kDeadZone;
    static constexpr double kResistance = PageScroll::kResistance;

    HelpScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler);

    // Puts the page back at its top.
    void resetHowToPosition();

    bool dragging() const { return m_scroll.dragging(); }
    PageScroll& page() { return m_scroll; }
    // The glide the last release started.
    const FlickPlan& lastFlick() const { return m_scroll.lastFlick(); }

private:
    Node& m_page;
    PageScroll m_scroll;
};

} // namespace ember
