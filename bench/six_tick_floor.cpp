// The least a Qt window can spend on six independent one-second countdowns:
// six precise timers, started at different moments, each repainting one
// banner-sized rectangle through a backing store when it fires, its number
// drawn with drawText. The footprint scripts measure it beside emberlord with
// six pieces counting down.
//
//     six_tick_floor [--size WxH]
//
// With a size, the window has that size and the banners and their text are
// scaled as emberlord scales its design (1136 x 640) to fit the window.
#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

class Window final : public QWindow {
public:
    QFont font;

    explicit Window(QSize size) { resize(size); }
    void paint(const QRect& r) {
        if (!isExposed())
            return;
        m_store.beginPaint(r);
        {
            QPainter p(m_store.paintDevice());
            p.fillRect(r, QColor(0x66, 0x66, 0x66));
            p.setPen(Qt::white);
            p.setFont(font);
            p.drawText(r, Qt::AlignCenter, QString::number(++m_count));
        }
        m_store.endPaint();
        m_store.flush(r);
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
    QBackingStore m_store{this};
    int m_count = 0;
    bool m_reported = false;
};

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
    return app.exec();
}
