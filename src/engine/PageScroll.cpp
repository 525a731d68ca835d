#include "engine/PageScroll.h"

#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

namespace ember {

PageScroll::PageScroll(Node& screen, Node& page, Tweener& tweener, Scheduler& scheduler,
                       QString releaseId, double x, double top, double end)
    : m_screen(screen), m_page(page), m_tweener(tweener), m_scheduler(scheduler),
      m_releaseId(std::move(releaseId)), m_x(x), m_top(top), m_end(std::min(end, top)) {}

double PageScroll::pointerY() const {
    return m_screen.mapFromStage(m_screen.scene()->pointer()).y();
}

void PageScroll::reset() {
    m_tweener.stop(m_page);
    m_turn = {};
    m_glideTo.reset();
    m_page.setPos(m_x, m_top);
}

void PageScroll::press(QPointF at) {
    m_pressY = at.y();
    m_tweener.stop(m_page); // a press stops a glide at once
    m_turn = {};
    m_glideTo.reset();
    m_last = m_before = {m_page.y(), m_scheduler.nowMs()};
    m_frames = m_scheduler.addFrameCallback([this] { frame(); });
    if (Scene* s = m_screen.scene())
        s->listenForRelease(m_releaseId, [this](QPointF) { released(); });
}

void PageScroll::frame() {
    const double y = pointerY();
    if (m_dragging)
        m_page.setPos(m_x, y + m_grip);
    // The fling's samples are taken outside the dead zone only.
    if (std::abs(y - m_pressY) < kDeadZone)
        return;
    if (!m_dragging) {
        // The page follows from here, as far from the pointer as it is now:
        // it does not jump when the drag begins.
        m_dragging = true;
        m_grip = m_page.y() - y;
    }
    m_before = m_last;
    m_last = {m_page.y(), m_scheduler.nowMs()};
}

void PageScroll::released() {
    // Where the finger let go: the frame may not have moved the page there yet.
    if (m_dragging)
        m_page.setPos(m_x, pointerY() + m_grip);
    m_dragging = false;
    m_frames = {};
    if (Scene* s = m_screen.scene())
        s->stopListeningForRelease(m_releaseId);
    // The fling's speed over the last two samples' time.
    const double elapsed = (m_scheduler.nowMs() - m_before.ms) / 1000;
    fling(elapsed > 0 ? (m_page.y() - m_before.y) / elapsed : 0);
}

double PageScroll::target() const {
    if (m_glideTo && m_tweener.isMoving(m_page, Prop::Y))
        return *m_glideTo;
    return m_page.y();
}

void PageScroll::glideTo(double y) {
    if (m_dragging)
        return; // the finger holds the page
    m_turn = {};
    y = bounded(y);
    m_glideTo = y;
    if (y == m_page.y()) {
        m_tweener.stop(m_page);
        return;
    }
    m_tweener.to(m_page, {{{Prop::X, m_x}, {Prop::Y, y}}, kStepSeconds, Ease::OutQuint, 0, {}});
}

void PageScroll::wheel(double notches) {
    glideTo(target() + notches * kNotch);
}

void PageScroll::step(Step step) {
    const double page = std::max(kLine, m_viewHeight * kPageShare);
    switch (step) {
    case Step::LineUp:
        glideTo(target() + kLine);
        return;
    case Step::LineDown:
        glideTo(target() - kLine);
        return;
    case Step::PageUp:
        glideTo(target() + page);
        return;
    case Step::PageDown:
        glideTo(target() - page);
        return;
    case Step::Top:
        glideTo(m_top);
        return;
    case Step::End:
        glideTo(m_end);
        return;
    }
}

void PageScroll::pan(double dy, bool fingersUp) {
    if (m_dragging)
        return;
    const double now = m_scheduler.nowMs();
    if (dy != 0) {
        m_tweener.stop(m_page);
        m_turn = {};
        m_glideTo.reset();
        const double elapsed = (now - m_pan.ms) / 1000;
        // A pause of a tenth of a second starts the speed afresh.
        m_panSpeed = elapsed > 0 && elapsed < 0.1 ? dy / elapsed : 0;
        m_page.setPos(m_x, bounded(m_page.y() + dy));
        m_pan = {m_page.y(), now};
    }
    if (fingersUp) {
        const bool recent = now - m_pan.ms < 100;
        if (recent && m_panSpeed != 0)
            fling(m_panSpeed);
        m_panSpeed = 0;
    }
}

void PageScroll::fling(double vy) {
    m_lastFlick = planFlick(m_page.y(), {vy, m_end, m_top, kResistance, 0.3, 10, 0.2});
    const FlickPlan& plan = m_lastFlick;
    if (!plan.overshoots) {
        m_tweener.to(m_page,
                     {{{Prop::X, m_x}, {Prop::Y, plan.end}}, plan.seconds, Ease::OutQuint, 0, {}});
        return;
    }
    m_tweener.to(
        m_page,
        {{{Prop::X, m_x}, {Prop::Y, plan.turnAt}}, plan.firstSeconds, Ease::OutQuint, 0, {}});
    m_turn =
        m_scheduler.callLater(plan.turnSeconds, [this, end = plan.end, back = plan.backSeconds] {
            m_tweener.to(m_page, {{{Prop::Y, end}}, back, Ease::OutQuad, 0, {}});
        });
}

} // namespace ember
