#include "shell/BoardWindow.h"

#include "engine/Art.h"
#include "engine/Gestures.h"
#include "engine/Node.h"
#include "engine/PageScroll.h"
#include "engine/Scheduler.h"
#include "shell/KeyboardFocus.h"
#include "shell/ScaledClock.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <QtMath>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace ember {

BoardWindow::BoardWindow(Scene& scene, Renderer& renderer, Scheduler& scheduler,
                         const ScaledClock& clock)
    : BoardWindow(renderer, scheduler, clock) {
    setScene(scene);
}

BoardWindow::BoardWindow(Renderer& renderer, Scheduler& scheduler, const ScaledClock& clock)
    : m_placeholder(std::make_unique<Scene>(std::make_unique<Node>())),
      m_scene(m_placeholder.get()), m_renderer(renderer), m_scheduler(scheduler), m_clock(clock),
      m_pointer(std::in_place, m_placeholder->root()),
      m_store(std::make_unique<QBackingStore>(this)) {
    setTitle(QStringLiteral("Emberlord"));
    setSurfaceType(QSurface::RasterSurface);
    resize(int(kDesignWidth), int(kDesignHeight));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { pump(); });
    m_scheduler.onScheduleChanged([this] {
        if (m_pumping)
            return;
        if (m_scene->hasDamage())
            m_timer.start(0);
        else
            arm();
    });
}

void BoardWindow::setScene(Scene& scene) {
    m_scene->setDamageListener({});
    m_scene = &scene;
    m_pointer.emplace(scene.root());
    // Changes made outside pump(), by any callback of the event loop (a
    // camera's answer, a picture read on a worker, an HTTP or D-Bus reply),
    // are painted and timed at once: a change to the scene asks for a pump
    // now, even if the timer was armed for a later tick; new work on the
    // scheduler re-arms the timer for when it falls due. Inside a pump, the
    // pump paints the changes and arms the timer once, at its end.
    m_scene->setDamageListener([this] {
        if (!m_pumping)
            m_timer.start(0);
    });
    // Exposed while the scene was being built: the first show is now.
    if (isExposed())
        exposeEvent(nullptr);
}

void BoardWindow::releaseScene() {
    m_timer.stop();
    m_scene->setDamageListener({});
    m_scene = m_placeholder.get();
    m_pointer.emplace(m_scene->root());
}

BoardWindow::~BoardWindow() {
    // The scene and the scheduler may outlive the window.
    m_scheduler.onScheduleChanged({});
    m_scene->setDamageListener({});
}

QSize BoardWindow::minimumReadableSize(double pixelRatio) {
    const double scale = kMinReadableScale / pixelRatio;
    return QSize(int(std::ceil(kDesignWidth * scale)), int(std::ceil(kDesignHeight * scale)));
}

QSize BoardWindow::firstSize(QSize available, double pixelRatio) {
    // In sixteenths, the design is a whole number of pixels each way (1136
    // and 640 are both multiples of 16): the title then covers the window
    // exactly, and the board under it is neither drawn nor rasterised for
    // the first frame.
    constexpr int kSteps = 16;
    const auto sized = [](int steps) {
        return QSize(int(kDesignWidth) / kSteps * steps, int(kDesignHeight) / kSteps * steps);
    };
    // The most sixteenths that fit in the given share of the available
    // area, beyond the design's own size on a large screen, where the board
    // is to be read from a step or two away (none when not even one fits).
    const auto mostWithin = [&](double share) {
        const double across = share * available.width() / (kDesignWidth / kSteps);
        const double down = share * available.height() / (kDesignHeight / kSteps);
        return std::max(0, int(std::floor(std::min(across, down) + 1e-9)));
    };
    const QSize readable = minimumReadableSize(pixelRatio);
    const auto isReadable = [&](int steps) {
        return sized(steps).width() >= readable.width() &&
               sized(steps).height() >= readable.height();
    };
    int steps = mostWithin(0.9);
    if (!isReadable(steps)) {
        // Below readable in 90% of the area: the fewest sixteenths that are
        // readable, if they fit the whole area, and otherwise the most that
        // fit it, since the screen comes before the labels.
        int least = steps;
        while (least < kSteps && !isReadable(least))
            ++least;
        steps = std::min(least, mostWithin(1.0));
    }
    if (steps > 0)
        return sized(steps);
    // A screen smaller than a sixteenth of the design: the design's shape as
    // large as the area takes it.
    const double fit =
        std::min(available.width() / kDesignWidth, available.height() / kDesignHeight);
    return QSize(std::max(1, int(kDesignWidth * fit)), std::max(1, int(kDesignHeight * fit)));
}

QSize BoardWindow::smallestSize(QSize available, double pixelRatio) {
    return minimumReadableSize(pixelRatio).boundedTo(firstSize(available, pixelRatio));
}

void BoardWindow::fitToScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    setMinimumSize(smallestSize(area.size(), s->devicePixelRatio()));
    resize(firstSize(area.size(), s->devicePixelRatio()));
    setPosition(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void BoardWindow::setScaleMode(ScaleMode mode) {
    m_mode = mode;
    if (m_onPixelStep)
        m_onPixelStep(1 / deviceMapping().scale);
    requestUpdate();
}

void BoardWindow::setSmoothing(bool on) {
    m_renderer.setQuality(on ? RenderQuality::Best : RenderQuality::Low);
    requestUpdate();
}

WindowMapping BoardWindow::mapping() const {
    const double w = width(), h = height();
    double scale = 1;
    if (m_mode == ScaleMode::FitAspect)
        scale = std::min(w / kDesignWidth, h / kDesignHeight);
    return {scale, (w - kDesignWidth * scale) / 2, (h - kDesignHeight * scale) / 2};
}

WindowMapping BoardWindow::deviceMapping() const {
    const double ratio = devicePixelRatio();
    const WindowMapping m = mapping();
    return {m.scale * ratio, m.offsetX * ratio, m.offsetY * ratio};
}

QPointF BoardWindow::toStage(QPointF p) const {
    const WindowMapping m = mapping();
    return {(p.x() - m.offsetX) / m.scale, (p.y() - m.offsetY) / m.scale};
}

void BoardWindow::pump() {
    {
        // Put back as it was however this ends, for a pump inside a pump (a
        // handler that spins an event loop) too.
        struct Raised {
            bool& flag;
            bool was;
            ~Raised() { flag = was; }
        } const pumping{m_pumping, std::exchange(m_pumping, true)};
        m_scheduler.runDue();
        const QRegion damage = takeDamage();
        if (!damage.isEmpty())
            render(damage);
    }
    // Damage made while painting, if any, is painted at once.
    if (m_scene->hasDamage()) {
        m_timer.start(0);
    } else {
        if (m_unsettled || m_scheduler.framesWanted())
            settleWhenStill();
        arm();
    }
    if (m_onPumped)
        m_onPumped();
}

QAccessibleInterface* BoardWindow::accessibleRoot() const {
    return QAccessible::queryAccessibleInterface(const_cast<BoardWindow*>(this));
}

void BoardWindow::clickAt(QPointF stagePos) {
    m_pointer->press(stagePos);
    m_pointer->release(stagePos);
    pump();
}

void BoardWindow::arm() {
    const std::optional<double> due = m_scheduler.nextDueMs();
    if (!due) {
        m_timer.stop();
        return;
    }
    const double waitMs = std::max(0.0, (*due - m_clock.nowMs()) / m_clock.scale());
    m_timer.start(int(std::ceil(waitMs)));
}

QRegion BoardWindow::takeDamage() {
    QRegion region;
    if (!m_scene->hasDamage())
        return region;
    const WindowMapping m = mapping();
    for (const QRectF& r : m_scene->takeDamage()) {
        const QRectF px(m.offsetX + r.x() * m.scale, m.offsetY + r.y() * m.scale,
                        r.width() * m.scale, r.height() * m.scale);
        region += px.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    region &= QRect(0, 0, width(), height());
    // Rectangles that nearly fill their bounding box, as a text's old and new
    // glyphs do, are painted as that one box: a single clip rectangle and a
    // single upload cost less than the few extra pixels.
    if (region.rectCount() > 1) {
        const QRect box = region.boundingRect();
        qint64 area = 0;
        for (const QRect& r : region)
            area += qint64(r.width()) * r.height();
        if (qint64(box.width()) * box.height() * 4 <= area * 5)
            return QRegion(box);
    }
    return region;
}

void BoardWindow::prepareFirstFrame() {
    pageInStore();
    const double ratio = devicePixelRatio();
    m_renderer.art().fitBudgetTo(size() * ratio);
    // Painted onto a single pixel, the frame still asks for every picture
    // and text it shows at the window's scale, and fills almost nothing: a
    // window-sized frame thrown away cost as much as the real one.
    const int side = int(std::ceil(ratio));
    QImage frame(side, side, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    QPainter p(&frame);
    paintScene(p, QRect(0, 0, width(), height()));
}

void BoardWindow::paintScene(QPainter& p, const QRegion& region) {
    const QRect design = designArea().toAlignedRect();
    const QColor band(0x12, 0x0f, 0x0d);
    for (const QRect& r : region - QRegion(design))
        p.fillRect(r, band);
    const QRegion stage = region & QRegion(design);
    p.setClipRegion(stage);
    const QTransform base = stageTransform();
    // The letterbox bands are filled above: a screen that covers the design
    // covers all the scene there is to paint, and what lies under it is not
    // drawn.
    const QRectF area(stage.boundingRect());
    ArtLibrary& art = m_renderer.art();
    art.deferMisses(true);
    m_renderer.paint(p, m_scene->root(), base, area);
    art.deferMisses(false);
    if (art.hasDeferred()) {
        // The pictures first met in this frame were drawn blank; drawn now
        // side by side, the frame is painted again from the bottom.
        const double before = m_clock.nowMs();
        if (m_lookAhead) {
            // Asked for on a single pixel, as the first frame's are; the
            // moves' nodes go back where they were and damage nothing.
            std::vector<QRectF> damage = m_scene->takeDamage();
            m_lookAhead([&] {
                const double ratio = devicePixelRatio();
                const int side = int(std::ceil(ratio));
                QImage pixel(side, side, QImage::Format_ARGB32_Premultiplied);
                pixel.setDevicePixelRatio(ratio);
                QPainter ahead(&pixel);
                art.deferMisses(true);
                // Over the design alone, as a frame is painted: over the
                // letterbox bands no screen would hide what is under it.
                m_renderer.paint(ahead, m_scene->root(), base,
                                 QRectF(design).intersected(QRectF(0, 0, width(), height())));
                art.deferMisses(false);
            });
            m_scene->takeDamage();
            for (const QRectF& r : damage)
                m_scene->addDamage(r);
        }
        art.rasteriseDeferred();
        p.fillRect(design, band);
        m_renderer.paint(p, m_scene->root(), base, area);
        m_unsettled = true;
        if (m_onFrameHeld)
            m_onFrameHeld(m_clock.nowMs() - before);
    }
    paintRing(p, base);
}

QRectF BoardWindow::designArea() const {
    const WindowMapping m = mapping();
    return {m.offsetX, m.offsetY, kDesignWidth * m.scale, kDesignHeight * m.scale};
}

QTransform BoardWindow::stageTransform() const {
    const WindowMapping m = mapping();
    QTransform t;
    t.translate(m.offsetX, m.offsetY);
    t.scale(m.scale, m.scale);
    return t;
}

void BoardWindow::settleWhenStill() {
    if (m_scheduler.framesWanted())
        m_unsettled = true;
    else
        settle();
}

void BoardWindow::settle() {
    m_unsettled = false;
    // Before the first scene there is nothing shown to keep: the pictures
    // drawn ahead for it must not be let go.
    if (m_scene == m_placeholder.get())
        return;
    QElapsedTimer took;
    if (m_traceFrames)
        took.start();
    const QTransform base = stageTransform();
    const qint64 held = m_renderer.art().holdings().bytes;
    // The design's area of the window: a screen that covers it hides what
    // lies under it, letterbox bands or not.
    const QRectF shown = designArea().intersected(QRectF(0, 0, width(), height()));
    m_renderer.keepShownPictures(m_scene->root(), base, shown, devicePixelRatio());
#ifdef __GLIBC__
    // The rasters let go of were drawn on worker threads too, each with a
    // heap of its own; glibc gives the free pages of those back only when
    // asked.
    if (m_renderer.art().holdings().bytes < held)
        malloc_trim(0);
#endif
    if (m_traceFrames) {
        const ArtLibrary::Holdings kept = m_renderer.art().holdings();
        std::fprintf(stderr, "emberlord: settled in %.2f ms, %d pictures (%.1f MiB) kept\n",
                     took.nsecsElapsed() / 1e6, kept.pictures, kept.bytes / 1048576.0);
    }
}

QRectF BoardWindow::focusRingRect(const QRectF& area) {
    // Clear of the button's own edge by a little, so that the ring frames
    // it without hiding its outline.
    constexpr double kGap = 6;
    constexpr double kHalo = 4.5;
    return area.adjusted(-kGap - kHalo, -kGap - kHalo, kGap + kHalo, kGap + kHalo);
}

void BoardWindow::paintRing(QPainter& p, const QTransform& base) const {
    if (!m_ring)
        return;
    // The app's amber highlight on a dark halo: it shows on the orange
    // buttons, the dark board and the cream tiles alike. Neither line is
    // ever thinner than two device pixels.
    const double unit = 1 / std::max(1e-6, mapping().scale);
    const double line = std::max(4.0, 2 * unit);
    const double halo = std::max(9.0, line + 4 * unit);
    const QRectF outline = m_ring->adjusted(halo / 2, halo / 2, -halo / 2, -halo / 2);
    constexpr double kRadius = 16;
    p.save();
    p.setTransform(base);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x12, 0x0e, 0x0c, 0xe6), halo));
    p.drawRoundedRect(outline, kRadius, kRadius);
    p.setPen(QPen(kFocusRingColour, line));
    p.drawRoundedRect(outline, kRadius, kRadius);
    p.restore();
}

QRect BoardWindow::windowRect(const QRectF& r) const {
    const WindowMapping m = mapping();
    return QRectF(m.offsetX + r.x() * m.scale, m.offsetY + r.y() * m.scale, r.width() * m.scale,
                  r.height() * m.scale)
        .toAlignedRect()
        .adjusted(-2, -2, 2, 2);
}

void BoardWindow::setFocusRing(std::optional<QRectF> area) {
    std::optional<QRectF> ring;
    if (area)
        ring = focusRingRect(*area);
    if (ring == m_ring)
        return;
    QRegion changed;
    if (m_ring)
        changed += windowRect(*m_ring);
    if (ring)
        changed += windowRect(*ring);
    m_ring = ring;
    render(changed & QRect(0, 0, width(), height()));
}

void BoardWindow::render(const QRegion& region) {
    if (!isExposed() || region.isEmpty())
        return;
    QElapsedTimer took;
    if (m_traceFrames)
        took.start();
    m_store->beginPaint(region);
    {
        QPainter p(m_store->paintDevice());
        paintScene(p, region);
    }
    m_store->endPaint();
    m_store->flush(region);
    if (m_traceFrames) {
        const QRect r = region.boundingRect();
        std::fprintf(stderr, "emberlord: frame at %.1f ms took %.2f ms, %dx%d\n",
                     m_clock.nowMs() / m_clock.scale(), took.nsecsElapsed() / 1e6, r.width(),
                     r.height());
    }
    if (!m_firstPaintReported) {
        m_firstPaintReported = true;
        if (m_onFirstFrame)
            QTimer::singleShot(0, this, [fn = std::move(m_onFirstFrame)] { fn(); });
        if (qEnvironmentVariableIsSet("EMBER_TRACE_STARTUP"))
            std::fprintf(stderr, "emberlord: first frame painted at %.1f ms\n",
                         m_clock.nowMs() / m_clock.scale());
        if (m_onFirstPainted)
            std::exchange(m_onFirstPainted, {})();
    }
}

bool BoardWindow::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        // Before its scene the window has nothing to show, as on exposure.
        if (m_scene == m_placeholder.get())
            return true;
        m_scene->takeDamage();
        render(QRect(0, 0, width(), height()));
        // A new size leaves every picture of the old one off screen.
        settleWhenStill();
        return true;
    }
    if (dropEvent(event))
        return true;
    if (event->type() == QEvent::Close && m_closeRequest && !m_closeRequest()) {
        event->ignore();
        pump();
        return true;
    }
    if (event->type() == QEvent::NativeGesture && m_gestures) {
        // A touch pad's pinch and turn come ready made.
        const auto* g = static_cast<QNativeGestureEvent*>(event);
        const QPointF at = toStage(g->position());
        if (g->gestureType() == Qt::ZoomNativeGesture)
            m_gestures->pad(at, m_pointer->hitTest(at), 1 + g->value(), 0);
        else if (g->gestureType() == Qt::RotateNativeGesture)
            m_gestures->pad(at, m_pointer->hitTest(at), 1, qDegreesToRadians(g->value()));
        pump();
        return true;
    }
    return QWindow::event(event);
}

namespace {

// The first local file among the dropped ones that looks like a picture.
QString droppedPicture(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString file = url.toLocalFile();
        if (QFileInfo(file).isFile() && !QImageReader::imageFormat(file).isEmpty())
            return file;
    }
    return {};
}

} // namespace

bool BoardWindow::dropEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        if (m_onPictureDropped && !droppedPicture(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            e->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QString file = droppedPicture(e->mimeData());
        if (!m_onPictureDropped || file.isEmpty()) {
            e->ignore();
            return true;
        }
        e->acceptProposedAction();
        m_onPictureDropped(file);
        pump();
        return true;
    }
    default:
        return false;
    }
}

void BoardWindow::resizeEvent(QResizeEvent*) {
    m_renderer.art().fitBudgetTo(size() * devicePixelRatio());
    if (m_onPixelStep)
        m_onPixelStep(1 / deviceMapping().scale);
    if (size() != m_pagedInSize)
        storePagedIn(); // the memory it pages in may be given back now
    m_store->resize(size());
    requestUpdate();
}

void BoardWindow::pageInStore() {
    if (!handle() || !isVisible())
        return;
    // The store makes its memory when it is first painted on: a paint of
    // one pixel, never shown, makes it now.
    m_store->resize(size());
    m_store->beginPaint(QRegion(0, 0, 1, 1));
    const auto* image = dynamic_cast<const QImage*>(m_store->paintDevice());
    m_store->endPaint();
    if (!image || image->isNull())
        return;
    m_pagedInSize = size();
    // Asked of the kernel, which faults the pages in without writing to them,
    // so that painting need not wait for it: a page it has not reached yet is
    // faulted in by the paint as before. So too where the kernel cannot
    // (before Linux 5.14).
    const long page = sysconf(_SC_PAGESIZE);
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits());
    const std::uintptr_t first = start / page * page;
    const auto length = std::size_t(start + std::size_t(image->sizeInBytes()) - first);
    m_pagingIn = std::async(std::launch::async, [first, length] {
        madvise(reinterpret_cast<void*>(first), length, MADV_POPULATE_WRITE);
    });
}

void BoardWindow::storePagedIn() {
    if (m_pagingIn.valid())
        m_pagingIn.get();
}

void BoardWindow::exposeEvent(QExposeEvent*) {
    // Before its scene the window has nothing to show: setScene shows it.
    if (!isExposed() || m_scene == m_placeholder.get())
        return;
    if (!m_shown) {
        m_shown = true;
        if (m_onFirstShow)
            m_onFirstShow();
        m_scheduler.runDue();
        arm();
    }
    m_scene->takeDamage();
    render(QRect(0, 0, width(), height()));
}

void BoardWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (m_focus)
        m_focus->pointerPressed();
    const QPointF at = toStage(event->position());
    if (m_gestures)
        m_gestures->press(at, m_pointer->hitTest(at));
    m_pointer->press(at);
    updateCursor(at);
    pump();
}

void BoardWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = toStage(event->position());
    if (m_gestures) {
        // The last moves may have been merged into the release.
        m_gestures->move(at);
        m_gestures->release();
    }
    m_pointer->release(at);
    updateCursor(at);
    pump();
}

void BoardWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toStage(event->position());
    if (m_gestures && (event->buttons() & Qt::LeftButton))
        m_gestures->move(at);
    m_pointer->move(at);
    updateCursor(at);
    pump();
}

void BoardWindow::updateCursor(QPointF at) {
    // The pointing hand over anything that answers a click, as desktop
    // buttons show it; an open hand over what can be dragged, closed while
    // it is.
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (m_gestures && m_gestures->dragging())
        shape = Qt::ClosedHandCursor;
    else if (m_pointer->overButton(at))
        shape = Qt::PointingHandCursor;
    else if (m_gestures && m_gestures->startsAt(at, m_pointer->hitTest(at)))
        shape = Qt::OpenHandCursor;
    if (shape != m_cursor) {
        m_cursor = shape;
        setCursor(shape);
    }
}

bool BoardWindow::scrollKey(const QKeyEvent& event) {
    PageScroll* page = m_pageTarget ? m_pageTarget() : nullptr;
    if (!page || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    using Step = PageScroll::Step;
    // As in a browser: Space pages down, Shift+Space up.
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const struct {
        int key;
        Step step;
    } keys[] = {
        {Qt::Key_Up, Step::LineUp},
        {Qt::Key_Down, Step::LineDown},
        {Qt::Key_PageUp, Step::PageUp},
        {Qt::Key_PageDown, Step::PageDown},
        {Qt::Key_Space, shift ? Step::PageUp : Step::PageDown},
        {Qt::Key_Home, Step::Top},
        {Qt::Key_End, Step::End},
    };
    for (const auto& k : keys) {
        if (k.key == event.key()) {
            page->step(k.step);
            return true;
        }
    }
    return false;
}

bool BoardWindow::focusKey(const QKeyEvent& event) {
    if (!m_focus ||
        (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    using Move = KeyboardFocus::Move;
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    switch (event.key()) {
    case Qt::Key_Tab:
        return m_focus->move(shift ? Move::Previous : Move::Next);
    case Qt::Key_Backtab:
        return m_focus->move(Move::Previous);
    case Qt::Key_Left:
        return m_focus->move(Move::Left);
    case Qt::Key_Right:
        return m_focus->move(Move::Right);
    case Qt::Key_Up:
        return m_focus->move(Move::Up);
    case Qt::Key_Down:
        return m_focus->move(Move::Down);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return m_focus->press();
    default:
        return false;
    }
}

void BoardWindow::keyPressEvent(QKeyEvent* event) {
    // A page on top takes its scrolling keys (Space among them) first.
    if (scrollKey(*event) || focusKey(*event)) {
        // Handled above.
    } else if (event->key() == Qt::Key_Escape && m_escapeTarget) {
        // As a click on it: a press and a release at its middle.
        if (Node* target = m_escapeTarget()) {
            const QPointF at = target->stageBounds().center();
            m_pointer->press(at);
            m_pointer->release(at);
        }
    } else if (event->key() == Qt::Key_K && m_kitchenKey &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        m_kitchenKey();
    } else if (event->key() == Qt::Key_F11) {
        if (visibility() == QWindow::FullScreen)
            showNormal();
        else
            showFullScreen();
    } else if (event->matches(QKeySequence::Quit) ||
               (event->key() == Qt::Key_Q && (event->modifiers() & Qt::ControlModifier))) {
        close(); // asks first, through the close request
    } else {
        QWindow::keyPressEvent(event);
        return;
    }
    pump();
}

void BoardWindow::wheelEvent(QWheelEvent* event) {
    if (PageScroll* page = m_pageTarget ? m_pageTarget() : nullptr) {
        // A touch pad says how far its fingers went, in pixels; a wheel, in
        // notches. The page scrolls up and down only.
        const bool fingersUp = event->phase() == Qt::ScrollEnd;
        if (!event->pixelDelta().isNull() || fingersUp)
            page->pan(event->pixelDelta().y() / mapping().scale, fingersUp);
        else
            page->wheel(event->angleDelta().y() / 120.0);
        pump();
        return;
    }
    if (!m_gestures)
        return;
    // Shift turns; some systems turn a Shift+wheel into a sideways wheel.
    const QPoint delta = event->angleDelta();
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    const QPointF at = toStage(event->position());
    m_gestures->wheel(at, m_pointer->hitTest(at), notches, event->modifiers() & Qt::ShiftModifier);
    pump();
}

void BoardWindow::touchEvent(QTouchEvent* event) {
    std::vector<QPointF> down;
    for (const QEventPoint& p : event->points())
        if (p.state() != QEventPoint::Released)
            down.push_back(toStage(p.position()));
    // One finger is the pointer: it taps and drags. A second one turns the
    // touch into a pinch and turn; the first finger's drag ends there.
    if (down.size() >= 2 && m_gestures) {
        if (m_touchPressed) {
            m_gestures->release();
            m_touchPressed = false;
        }
        const QPointF centre = (down[0] + down[1]) / 2;
        m_gestures->touch(down, m_pointer->hitTest(centre));
    } else if (m_gestures) {
        m_gestures->touch({}, nullptr);
    }
    const auto& points = event->points();
    if (down.size() <= 1 && !points.empty() && event->pointCount() == 1) {
        const QPointF at = toStage(points.front().position());
        switch (points.front().state()) {
        case QEventPoint::Pressed:
            if (m_focus)
                m_focus->pointerPressed();
            if (m_gestures)
                m_gestures->press(at, m_pointer->hitTest(at));
            m_pointer->press(at);
            m_touchPressed = true;
            break;
        case QEventPoint::Updated:
            if (m_touchPressed && m_gestures)
                m_gestures->move(at);
            m_pointer->move(at);
            break;
        case QEventPoint::Released:
            if (m_gestures)
                m_gestures->release();
            if (m_touchPressed)
                m_pointer->release(at);
            m_touchPressed = false;
            break;
        default:
            break;
        }
    }
    event->accept();
    pump();
}

} // namespace ember
