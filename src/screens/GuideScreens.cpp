#include "screens/HelpScreen.h"
#include "screens/TipsScreen.h"

#include "engine/Tween.h"

namespace ember {

// --- tips -------------------------------------------------------------------

TipsScreen::TipsScreen(Node& node, AppActions& app) : Overlay(node) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Tips); });
    for (int tab = 1; tab <= int(std::size(kTabs)); ++tab)
        tapButton(QString::fromUtf16(kTabs[tab - 1].button), [this, tab] { showTab(tab); });
    // The steak tips first; the strip keeps its laid-out first frame.
    for (int tab = 1; tab <= int(std::size(kTabs)); ++tab)
        element(kTabs[tab - 1].panel).setVisible(tab == 1);
}

void TipsScreen::showTab(int tab) {
    element(u"meatNav_mc").gotoFrame(tab);
    for (int k = 1; k <= int(std::size(kTabs)); ++k)
        element(kTabs[k - 1].panel).setVisible(k == tab);
    m_tab = tab;
}

// --- help -------------------------------------------------------------------

HelpScreen::HelpScreen(Node& node, AppActions& app, Tweener& tweener, Scheduler& scheduler)
    : Overlay(node), m_page(element(u"howToContent_mc")), m_tweener(tweener),
      m_scheduler(scheduler) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Help); });
    m_page.attach(PointerEventType::Press, QStringLiteral("fl_howToContent"),
                  [this](const PointerEvent& e) { pressed(e.posIn(m_node)); });
}

void HelpScreen::resetHowToPosition() {
    m_tweener.stop(m_page);
    m_turn = {};
    m_page.setPos(kPageX, kPageTop);
}

void HelpScreen::pressed(QPointF at) {
    m_pressY = at.y();
    m_tweener.stop(m_page); // a press stops a glide at once
    m_turn = {};
    m_last = m_before = {m_page.y(), m_page.x(), m_scheduler.nowMs()};
    m_frames = m_scheduler.addFrameCallback([this] { frame(); });
    if (Scene* s = m_node.scene())
        s->listenForRelease(QStringLiteral("helpScreen"), [this](QPointF) { released(); });
}

void HelpScreen::frame() {
    const double pointerY = m_node.mapFromStage(m_node.scene()->pointer()).y();
    if (m_dragging)
        m_page.setPos(kPageX, pointerY + m_grip);
    if (std::abs(pointerY - m_pressY) < kDeadZone)
        return;
    ++m_dragCounter;
    if (m_dragCounter < 3) {
        // The page follows from here, as far from the pointer as it is now:
        // it does not jump when the drag begins.
        m_dragging = true;
        m_grip = m_page.y() - pointerY;
    }
    m_before = m_last;
    m_last = {m_page.y(), m_page.x(), m_scheduler.nowMs()};
}

void HelpScreen::released() {
    // Where the finger let go: the page may not have been moved there yet
    // by the frame.
    if (m_dragging)
        m_page.setPos(kPageX, m_node.mapFromStage(m_node.scene()->pointer()).y() + m_grip);
    m_dragCounter = 1;
    m_dragging = false;
    m_frames = {};
    if (Scene* s = m_node.scene())
        s->stopListeningForRelease(QStringLiteral("helpScreen"));
    // The fling's speed over the last two samples' time.
    const double elapsed = (m_scheduler.nowMs() - m_before.ms) / 1000;
    const double vy = elapsed > 0 ? (m_page.y() - m_before.y) / elapsed : 0;
    const double vx = elapsed > 0 ? (m_page.x() - m_before.x) / elapsed : 0;
    fling(vx, vy);
}

void HelpScreen::fling(double, double vy) {
    // x has no room to move: its bounds are both 72.
    m_lastFlick = planFlick(m_page.y(), {vy, kPageEnd, kPageTop, kResistance, 0.3, 10, 0.2});
    const FlickPlan& plan = m_lastFlick;
    if (!plan.overshoots) {
        m_tweener.to(
            m_page,
            {{{Prop::X, kPageX}, {Prop::Y, plan.end}}, plan.seconds, Ease::OutQuint, 0, {}});
        return;
    }
    m_tweener.to(
        m_page,
        {{{Prop::X, kPageX}, {Prop::Y, plan.turnAt}}, plan.firstSeconds, Ease::OutQuint, 0, {}});
    m_turn =
        m_scheduler.callLater(plan.turnSeconds, [this, end = plan.end, back = plan.backSeconds] {
            m_tweener.to(m_page, {{{Prop::Y, end}}, back, Ease::OutQuad, 0, {}});
        });
}

} // namespace ember
