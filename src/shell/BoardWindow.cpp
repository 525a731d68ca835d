#include "shell/BoardWindow.h"

#include "engine/Art.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "shell/ScaledClock.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ember {

BoardWindow::BoardWindow(Scene& scene, Renderer& renderer, Scheduler& scheduler,
                         const ScaledClock& clock)
    : m_scene(scene), m_renderer(renderer), m_scheduler(scheduler), m_clock(clock),
      m_pointer(scene.root()), m_store(std::make_unique<QBackingStore>(this)) {
    setTitle(QStringLiteral("Emberlord"));
    setSurfaceType(QSurface::RasterSurface);
    resize(int(kDesignWidth), int(kDesignHeight));
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { pump(); });
    m_scene.setDamageListener([this] {
        // Changes made outside pump() (none today) still get painted.
        if (!m_timer.isActive())
            m_timer.start(0);
    });
}

QSize BoardWindow::minimumReadableSize(double pixelRatio) {
    const double scale = kMinReadableScale / pixelRatio;
    return QSize(int(std::ceil(kDesignWidth * scale)), int(std::ceil(kDesignHeight * scale)));
}

QSize BoardWindow::firstSize(QSize available, double pixelRatio) {
    const double room = 0.9;
    const double fit = std::min(
        {1.0, room * available.width() / kDesignWidth, room * available.height() / kDesignHeight});
    const QSize wanted(int(std::floor(kDesignWidth * fit)), int(std::floor(kDesignHeight * fit)));
    // On a screen too small for readable labels the window still fits it.
    return wanted.expandedTo(minimumReadableSize(pixelRatio)).boundedTo(available);
}

void BoardWindow::fitToScreen() {
    const QScreen* s = screen();
    if (!s)
        return;
    setMinimumSize(minimumReadableSize(s->devicePixelRatio()));
    resize(firstSize(s->availableGeometry().size(), s->devicePixelRatio()));
    const QRect area = s->availableGeometry();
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
    m_scheduler.runDue();
    const QRegion damage = takeDamage();
    if (!damage.isEmpty())
        render(damage);
    arm();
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
    if (!m_scene.hasDamage())
        return region;
    const WindowMapping m = mapping();
    for (const QRectF& r : m_scene.takeDamage()) {
        const QRectF px(m.offsetX + r.x() * m.scale, m.offsetY + r.y() * m.scale,
                        r.width() * m.scale, r.height() * m.scale);
        region += px.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return region & QRect(0, 0, width(), height());
}

void BoardWindow::prepareFirstFrame() {
    m_renderer.art().fitBudgetTo(size() * devicePixelRatio());
    QImage frame(size() * devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(devicePixelRatio());
    QPainter p(&frame);
    const WindowMapping m = mapping();
    QTransform base;
    base.translate(m.offsetX, m.offsetY);
    base.scale(m.scale, m.scale);
    m_renderer.paint(p, m_scene.root(), base, QRectF(QPointF(), QSizeF(size())));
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
        const WindowMapping m = mapping();
        const QRectF design(m.offsetX, m.offsetY, kDesignWidth * m.scale, kDesignHeight * m.scale);
        // Letterbox bands around the design.
        for (const QRect& r : region - QRegion(design.toAlignedRect()))
            p.fillRect(r, QColor(0x12, 0x0f, 0x0d));
        p.setClipRegion(region & QRegion(design.toAlignedRect()));
        QTransform base;
        base.translate(m.offsetX, m.offsetY);
        base.scale(m.scale, m.scale);
        m_renderer.paint(p, m_scene.root(), base, QRectF(region.boundingRect()));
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
    }
}

bool BoardWindow::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        m_scene.takeDamage();
        render(QRect(0, 0, width(), height()));
        return true;
    }
    return QWindow::event(event);
}

void BoardWindow::resizeEvent(QResizeEvent*) {
    m_renderer.art().fitBudgetTo(size() * devicePixelRatio());
    if (m_onPixelStep)
        m_onPixelStep(1 / deviceMapping().scale);
    m_store->resize(size());
    requestUpdate();
}

void BoardWindow::exposeEvent(QExposeEvent*) {
    if (!isExposed())
        return;
    if (!m_shown) {
        m_shown = true;
        if (m_onFirstShow)
            m_onFirstShow();
        m_scheduler.runDue();
        arm();
    }
    m_scene.takeDamage();
    render(QRect(0, 0, width(), height()));
}

void BoardWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pointer.press(toStage(event->position()));
    pump();
}

void BoardWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pointer.release(toStage(event->position()));
    pump();
}

void BoardWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = toStage(event->position());
    m_pointer.move(at);
    // The pointing hand over anything that answers a click, as desktop
    // buttons show it.
    const bool button = m_pointer.overButton(at);
    if (button != m_overButton) {
        m_overButton = button;
        setCursor(button ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    pump();
}

} // namespace ember
