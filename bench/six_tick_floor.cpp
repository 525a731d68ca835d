// The least a Qt window can spend on the work emberlord does, to compare the
// app with in the same run:
//
//     six_tick_floor [--size WxH] [--idle | --slide]
//
// By default, six independent one-second countdowns: six precise timers,
// started at different moments, each repainting one banner-sized rectangle
// through a backing store when it fires, its number drawn with drawText.
// --idle shows the window and does nothing more. --slide moves a
// window-sized picture off the window once, 0.6 s with the app's
// exponential ease-out, sixty frames a second from a precise timer as the
// app paces its own, repainting what moved; each frame is reported on
// stderr as the app reports its own. With EMBER_TRACE_FRAMES set, as the
// benchmarks set it for the app, each countdown frame is reported too.
//
// With a size, the window has that size and the banners and their text are
// scaled as emberlord scales its design (1136 x 640) to fit the window.
#include <QBackingStore>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kSlideSeconds = 0.6;

class Window final : public QWindow {
public:
    QFont font;
    // Each countdown frame reported as the app reports its own.
    bool traceCountdowns = false;

    explicit Window(QSize size) { resize(size); }
    void paint(const QRect& r) {
        if (!isExposed())
            return;
        m_store.beginPaint(r);
        {
            QPainter p(m_store.paintDevice());
            if (m_picture.isNull()) {
                p.fillRect(r, QColor(0x66, 0x66, 0x66));
                p.setPen(Qt::white);
                p.setFont(font);
                p.drawText(r, Qt::AlignCenter, QString::number(++m_count));
                if (traceCountdowns)
                    std::fprintf(stderr, "six-tick-floor: frame at %.1f ms took %.2f ms, %dx%d\n",
                                 m_clock.nsecsElapsed() / 1e6, 0.0, r.width(), r.height());
            } else {
                p.fillRect(r, QColor(0x33, 0x22, 0x11));
                p.drawImage(QPointF(0, m_slideY), m_picture);
            }
        }
        m_store.endPaint();
        m_store.flush(r);
    }
    // Starts the slide of a window-sized picture off the bottom edge.
    void slide() {
        m_picture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&m_picture);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xff, 0xc2, 0x33));
        g.setColorAt(1, QColor(0x8b, 0x4a, 0x2b));
        p.fillRect(m_picture.rect(), g);
        p.end();
        paint(QRect(QPoint(), size()));
        m_since.start();
        m_frames.setTimerType(Qt::PreciseTimer);
        m_frames.setInterval(1000 / 60);
        QObject::connect(&m_frames, &QTimer::timeout, this, [this] { frame(); });
        m_frames.start();
    }

protected:
    void exposeEvent(QExposeEvent*) override {
        paint(QRect(0, 0, width(), height()));
        // The same line as emberlord's, so that scripts time both alike.
        if (!m_reported && qEnvironmentVariableIsSet("EMBER_TRACE_STARTUP")) {
            m_reported = true;
            std::fprintf(stderr, "six-tick-floor: first frame painted\n");
        }
    }
    void resizeEvent(QResizeEvent*) override { m_store.resize(size()); }

private:
    void frame() {
        const double f = std::min(1.0, m_since.nsecsElapsed() / 1e9 / kSlideSeconds);
        const double eased = f >= 1 ? 1 : 1 - std::pow(2, -10 * f);
        const int y = int(std::round(eased * height()));
        if (y != m_slideY) {
            const int from = m_slideY;
            m_slideY = y;
            paint(QRect(0, from, width(), height() - from));
            std::fprintf(stderr, "six-tick-floor: frame at %.1f ms\n",
                         m_clock.nsecsElapsed() / 1e6);
        }
        if (f >= 1)
            m_frames.stop();
    }

    QBackingStore m_store{this};
    QTimer m_frames;
    int m_count = 0;
    bool m_reported = false;
    QImage m_picture;
    int m_slideY = 0;
    QElapsedTimer m_since;
    QElapsedTimer m_clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

void startCountdowns(QGuiApplication& app, Window& window, double scale, QPointF offset) {
    for (int i = 0; i < 6; ++i) {
        auto* timer = new QTimer(&app);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(1000);
        const QRectF banner(133 + 379 * (i % 3), 98 + 280 * (i / 3), 182, 38);
        const QRect px =
            QRectF(offset + banner.topLeft() * scale, banner.size() * scale).toAlignedRect();
        QObject::connect(timer, &QTimer::timeout, &window, [&window, px] { window.paint(px); });
        QTimer::singleShot(160 * i, timer, [timer] { timer->start(); });
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);
    QSize size(1136, 640);
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--size"));
        at >= 0 && at + 1 < args.size()) {
        const QStringList wh = args[at + 1].split(u'x');
        if (wh.size() == 2)
            size = QSize(wh[0].toInt(), wh[1].toInt());
    }
    const double scale = std::min(size.width() / 1136.0, size.height() / 640.0);
    const QPointF offset((size.width() - 1136 * scale) / 2, (size.height() - 640 * scale) / 2);
    Window window(size);
    window.font.setPixelSize(int(24 * scale));
    window.font.setBold(true);
    window.setTitle(QStringLiteral("six-tick-floor"));
    window.show();
    if (args.contains(QStringLiteral("--slide")))
        QTimer::singleShot(1000, &window, [&window] { window.slide(); });
    else if (!args.contains(QStringLiteral("--idle"))) {
        window.traceCountdowns = qEnvironmentVariableIsSet("EMBER_TRACE_FRAMES");
        startCountdowns(app, window, scale, offset);
    }
    return app.exec();
}
