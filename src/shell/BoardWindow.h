#pragma once

#include "engine/Pointer.h"
#include "engine/Renderer.h"
#include "engine/SceneDump.h"
#include "platform/Device.h"

#include <QBackingStore>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <future>
#include <memory>
#include <optional>

class QPainter;

namespace ember {

class KeyboardFocus;
class PageScroll;
class Scene;
class StageGestures;
class Scheduler;
class ScaledClock;

// The desktop window: it draws the scene, feeds it the pointer and runs the
// scheduler. Between events it sleeps until the next timer, delayed call or
// tween frame is due; when it wakes it runs what is due and at once repaints,
// into its backing store, only the areas that changed.
class BoardWindow final : public QWindow, public Display {
public:
    static constexpr double kDesignWidth = 1136;
    static constexpr double kDesignHeight = 640;
    // The smallest scale at which the smallest label of the art (the heat
    // gauge's, 11 units) is still 9 device pixels tall.
    static constexpr double kMinReadableScale = 9.0 / 11.0;

    // The first window's size in logical pixels on a screen whose available
    // area is given (logical pixels, at that device pixel ratio), always a
    // whole number of sixteenths of the design: the most sixteenths that
    // fit in 90% of the area (on a large screen more than sixteen: larger
    // than the design); when those are
    // below the readable minimum, the fewest that are readable, as long as
    // they fit the whole area; and when even those do not fit, the most
    // that do. Only an area smaller than one sixteenth gets the design's
    // shape at the area's own size.
    static QSize firstSize(QSize available, double pixelRatio);
    static QSize minimumReadableSize(double pixelRatio);
    // The size the window can be made as small as: the readable minimum, but
    // never more than the first window on that screen, so that the window
    // can always fit the screen (a window manager grows a window to its
    // minimum) and fill it at full screen.
    static QSize smallestSize(QSize available, double pixelRatio);
    // Sizes the window for the screen it is on (call before show()).
    void fitToScreen();

    BoardWindow(Scene& scene, Renderer& renderer, Scheduler& scheduler, const ScaledClock& clock);
    // A window whose scene comes later (setScene): it can be shown, and
    // mapped by the window system, while the scene is still being built.
    // Until then it paints nothing, and the first exposure waits for the
    // scene.
    BoardWindow(Renderer& renderer, Scheduler& scheduler, const ScaledClock& clock);
    ~BoardWindow() override;
    BoardWindow(const BoardWindow&) = delete;
    BoardWindow& operator=(const BoardWindow&) = delete;

    // The scene the window draws and feeds the pointer from now on; once,
    // before anything else is asked of the window but showing it.
    void setScene(Scene& scene);
    // Back to no scene, for a window that outlives its scene: it paints
    // nothing more and hits nothing.
    void releaseScene();
    // Runs once, the first time the window is exposed with its scene.
    void onFirstShow(std::function<void()> fn) { m_onFirstShow = std::move(fn); }
    // Told the size of one device pixel in design units whenever it changes.
    void onPixelStep(std::function<void(double)> fn) { m_onPixelStep = std::move(fn); }
    // Runs once, right after the first frame is handed to the window
    // system, before the event loop goes on.
    void onFirstPainted(std::function<void()> fn) { m_onFirstPainted = std::move(fn); }
    // Runs once, from the event loop, after the first frame is on screen.
    void onFirstFrame(std::function<void()> fn) { m_onFirstFrame = std::move(fn); }
    // Runs at the end of every pump, once what was due has changed the scene.
    void onPumped(std::function<void()> fn) { m_onPumped = std::move(fn); }
    // Told how long (in clock milliseconds) a frame was held up drawing the
    // pictures it met for the first time, so that moves can go on from
    // where that frame showed them instead of jumping ahead.
    void onFrameHeld(std::function<void(double)> fn) { m_onFrameHeld = std::move(fn); }
    // Runs the function it is given with the scene as the moves under way
    // will leave it, and puts the scene back: a frame that meets pictures
    // not drawn yet draws those of the moves' ends along with them, so a
    // screen sliding in waits once for all of its pictures rather than
    // frame after frame for those coming into view.
    void onLookAhead(std::function<void(const std::function<void()>&)> fn) {
        m_lookAhead = std::move(fn);
    }
    // A press and a release at a stage point, as a click there makes them.
    void clickAt(QPointF stagePos);
    // The window's own accessibility interface (a plain QWindow has none):
    // the one SceneAccessibility makes for it.
    QAccessibleInterface* accessibleRoot() const override;

    // Where the pointer and the fingers make transform gestures (none: no
    // gestures).
    void setGestures(StageGestures* gestures) { m_gestures = gestures; }
    // Escape presses what this names (nothing when it gives null).
    void onEscape(std::function<Node*()> fn) { m_escapeTarget = std::move(fn); }
    // The page the wheel and the scrolling keys move (none when it gives
    // null: the wheel goes to the gestures).
    void onPage(std::function<PageScroll*()> fn) { m_pageTarget = std::move(fn); }
    // K opens and closes the kitchen view through this (true: it did).
    void onKitchenKey(std::function<bool()> fn) { m_kitchenKey = std::move(fn); }
    // Where Tab, the arrows, Enter and Space move and press the focus.
    void setKeyboardFocus(KeyboardFocus* focus) { m_focus = focus; }
    // The focus ring around this area of the stage (none: no ring); the
    // window repaints where it was and where it is.
    void setFocusRing(std::optional<QRectF> area);
    // The ring's outline around a button's area, in stage units.
    static QRectF focusRingRect(const QRectF& area);
    static constexpr QColor kFocusRingColour{0xff, 0xc8, 0x3d};
    // Asked when the window is closed or Ctrl+Q is pressed: true lets it
    // close now.
    void onCloseRequest(std::function<bool()> fn) { m_closeRequest = std::move(fn); }
    // A picture file dropped on the window.
    void onPictureDropped(std::function<void(const QString&)> fn) {
        m_onPictureDropped = std::move(fn);
    }

    void setScaleMode(ScaleMode mode) override;
    void setSmoothing(bool on) override;

    WindowMapping mapping() const;
    // The same in device pixels, as screenshots and input tools see the
    // window (they differ from mapping() on a scaled display).
    WindowMapping deviceMapping() const;
    // Goes through the first frame off screen while the window system maps
    // the window, so that its pictures are rasterised, its texts laid out
    // and (for a window shown) its backing store's memory paged in by the
    // time it is exposed.
    void prepareFirstFrame();
    // Waits until the backing store's memory is paged in, if it is being.
    void storePagedIn();
    QBackingStore& backingStore() const { return *m_store; }
    // Runs everything that is due, repaints what changed and sleeps again.
    void pump();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void touchEvent(QTouchEvent* event) override;

private:
    // A key that scrolls the page on top; false when it is not one or no
    // page is there.
    bool scrollKey(const QKeyEvent& event);
    // Tab, Shift+Tab, the arrows, Enter and Space on the focus.
    bool focusKey(const QKeyEvent& event);
    void paintRing(QPainter& p, const QTransform& base) const;
    QRect windowRect(const QRectF& stage) const;
    QPointF toStage(QPointF windowPos) const;
    void updateCursor(QPointF at);
    bool dropEvent(QEvent* event);
    QRegion takeDamage();
    void render(const QRegion& region);
    // The scene and the letterbox bands in the region, in window coordinates.
    void paintScene(QPainter& p, const QRegion& region);
    // Once nothing moves: the picture cache keeps what the window shows.
    void settle();
    // Settles now when nothing moves, else once the moves have ended.
    void settleWhenStill();
    // Design units to window pixels, as mapping() places the design.
    QTransform stageTransform() const;
    // Where the design lies in the window (its letterbox bands around it).
    QRectF designArea() const;
    void arm();
    // Before the first frame of a window on screen, the backing store's
    // fresh memory is paged in on a thread of its own while the first frame
    // is being prepared and the window mapped, not by the first paint on the
    // event thread (a window of 2272 x 1280 device pixels is 11 MiB: about
    // 10 ms of page faults). Waited for before the store's memory may be
    // given back.
    void pageInStore();

    // Empty, shown by nobody: the scene until the real one is set.
    std::unique_ptr<Scene> m_placeholder;
    Scene* m_scene;
    Renderer& m_renderer;
    Scheduler& m_scheduler;
    const ScaledClock& m_clock;
    std::optional<PointerDispatcher> m_pointer;
    std::unique_ptr<QBackingStore> m_store;
    std::future<void> m_pagingIn; // destroyed first: its end is waited for
    QSize m_pagedInSize;
    QTimer m_timer;
    ScaleMode m_mode = ScaleMode::FitAspect;
    std::function<void()> m_onFirstShow;
    std::function<void()> m_onFirstFrame;
    std::function<void()> m_onFirstPainted;
    std::function<void()> m_onPumped;
    std::function<void(double)> m_onPixelStep;
    std::function<void(double)> m_onFrameHeld;
    std::function<void(const std::function<void()>&)> m_lookAhead;
    // Set when what the window shows may have changed (a move ran, new
    // pictures were drawn, the window was resized) since the picture cache
    // was last told what is shown.
    bool m_unsettled = false;
    bool m_shown = false;
    bool m_pumping = false; // damage is painted by the pump under way
    bool m_firstPaintReported = false;
    Qt::CursorShape m_cursor = Qt::ArrowCursor;
    StageGestures* m_gestures = nullptr;
    std::function<void(const QString&)> m_onPictureDropped;
    std::function<Node*()> m_escapeTarget;
    std::function<PageScroll*()> m_pageTarget;
    KeyboardFocus* m_focus = nullptr;
    std::function<bool()> m_kitchenKey;
    std::optional<QRectF> m_ring; // the ring's outline, stage units
    std::function<bool()> m_closeRequest;
    bool m_touchPressed = false; // one finger down, acting as the pointer
    // EMBER_TRACE_FRAMES=1: one line per painted frame, for the benchmarks.
    bool m_traceFrames = qEnvironmentVariableIsSet("EMBER_TRACE_FRAMES");
};

} // namespace ember
