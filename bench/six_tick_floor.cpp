// The least a Qt window can spend on six independent one-second countdowns:
// six precise timers, started at different moments, each repainting one
// banner-sized rectangle through a backing store when it fires. The footprint
// script measures it beside emberlord with six pieces counting down.
#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QWindow>

namespace {

class Window final : public QWindow {
public:
    Window() { resize(1136, 640); }
    void paint(const QRect& r) {
        if (!isExposed())
            return;
        m_store.beginPaint(r);
        {
            QPainter p(m_store.paintDevice());
            p.fillRect(r, QColor(0x66, 0x66, 0x66));
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, QString::number(++m_count));
        }
        m_store.endPaint();
        m_store.flush(r);
    }

protected:
    void exposeEvent(QExposeEvent*) override { paint(QRect(0, 0, width(), height())); }
    void resizeEvent(QResizeEvent*) override { m_store.resize(size()); }

private:
    QBackingStore m_store{this};
    int m_count = 0;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);
    Window window;
    window.setTitle(QStringLiteral("six-tick-floor"));
    window.show();
    for (int i = 0; i < 6; ++i) {
        auto* timer = new QTimer(&app);
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(1000);
        QObject::connect(timer, &QTimer::timeout, &window, [&window, i] {
            window.paint(QRect(133 + 379 * (i % 3), 98 + 280 * (i / 3), 182, 38));
        });
        QTimer::singleShot(160 * i, timer, [timer] { timer->start(); });
    }
    return app.exec();
}
