// The window paints a change and runs new scheduled work on time whoever
// makes it: also a callback of the event loop that is no frame, timer or
// input of the window's own (a camera's answer, a picture read on a worker,
// an HTTP reply, any other event), while the window sleeps towards a tick
// far away.

#include "Harness.h"

#include "engine/Art.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "fake/Fakes.h"
#include "shell/BoardWindow.h"
#include "shell/DesktopCamera.h"
#include "shell/DesktopHttp.h"
#include "shell/PictureFiles.h"
#include "shell/ScaledClock.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ember::test {
namespace {

// A board of one box, a window on it, and a countdown-like timer that
// keeps the window asleep towards a tick 30 s away.
struct Sleeping {
    ArtLibrary art{assetsDir() + QStringLiteral("/art")};
    Renderer renderer{art};
    Scene scene{std::make_unique<Node>(QStringLiteral("root"))};
    ScaledClock clock{1};
    Scheduler scheduler{clock};
    Tweener tweener{scheduler};
    Node& box;
    std::unique_ptr<BoardWindow> window;
    TimerHandle far = scheduler.createTimer(30000, [] {});
    int pumps = 0;
    // What a source of callbacks needs while it runs; let go first.
    std::vector<std::shared_ptr<void>> keep;

    template <typename T, typename... A> T& hold(A&&... args) {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        keep.push_back(p);
        return *p;
    }

    Sleeping()
        : box(scene.root().addChild(std::make_unique<Node>(QStringLiteral("box")))),
          window(std::make_unique<BoardWindow>(scene, renderer, scheduler, clock)) {
        TextStyle style;
        style.size = 20;
        box.setTextField(style, QRectF(0, 0, 200, 40), QStringLiteral("box"));
        window->onPumped([this] { ++pumps; });
        window->show();
        far.start();
        // Whatever the first show and expose did is over.
        waitUntil([] { return false; }, 200);
    }

    // Runs the event loop until done() holds, for at most ms.
    static bool waitUntil(const std::function<bool()>& done, int ms) {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return true;
    }
};

// Ways in which the event loop calls back code outside the window's pump.
// Each runs `then` on the event thread from a later turn of the loop.
using Source = std::function<void(Sleeping&, std::function<void()> then)>;

struct Kind {
    const char* name;
    Source source;
};

QByteArray pngBytes() {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const Kind kSources[] = {
    {"a picture read on a worker",
     [](Sleeping& s, std::function<void()> then) {
         auto& reader = s.hold<DesktopPictureReader>();
         std::shared_ptr<PictureLoad> load = reader.read(
             {{}, pngBytes(), true}, [then](const QImage&) { then(); },
             [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
         s.keep.push_back(load);
     }},
    {"the camera's answer",
     [](Sleeping& s, std::function<void()> then) {
         auto& dir = s.hold<QTemporaryDir>();
         const QString file = dir.filePath(QStringLiteral("meal.png"));
         QFile out(file);
         out.open(QIODevice::WriteOnly);
         out.write(pngBytes());
         out.close();
         auto& camera = s.hold<DesktopCamera>(s.hold<fake::FakeLog>(), file);
         camera.launch({[then](const MediaPromise&) { then(); }, [] {}, [](const QString&) {}});
     }},
    {"an HTTP reply",
     [](Sleeping& s, std::function<void()> then) {
         auto& server = s.hold<QTcpServer>();
         EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
         QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
             while (QTcpSocket* socket = server.nextPendingConnection()) {
                 QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                     socket->readAll();
                     socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"
                                   "Connection: close\r\n\r\nok");
                     socket->disconnectFromHost();
                 });
             }
         });
         auto& http = s.hold<DesktopHttpClient>(5000);
         http.send({QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()), "GET", {}, {}},
                   [then](const HttpReply&) { then(); });
     }},
    {"any other event of the loop",
     [](Sleeping& s, std::function<void()> then) {
         QTimer::singleShot(20, s.window.get(), [then] { then(); });
     }},
};

// What such a callback may change, and how to see it took effect.
struct Change {
    const char* name;
    std::function<std::function<bool()>(Sleeping&)> make; // returns "it happened"
};

const Change kChanges[] = {
    {"a node's place",
     [](Sleeping& s) {
         s.box.setY(100);
         return std::function<bool()>([&s] { return !s.scene.hasDamage(); });
     }},
    {"a slide",
     [](Sleeping& s) {
         s.tweener.to(s.box, {{{Prop::Y, 300}}, 0.2, Ease::OutExpo, 0, {}});
         return std::function<bool()>([&s] { return s.box.y() == 300 && !s.scene.hasDamage(); });
     }},
    {"a delayed call",
     [](Sleeping& s) {
         auto ran = std::make_shared<bool>(false);
         auto call =
             std::make_shared<CallHandle>(s.scheduler.callLater(0.1, [ran] { *ran = true; }));
         return std::function<bool()>([ran, call] { return *ran; });
     }},
    {"a frame callback",
     [](Sleeping& s) {
         auto frames = std::make_shared<int>(0);
         auto handle =
             std::make_shared<FrameHandle>(s.scheduler.addFrameCallback([frames] { ++*frames; }));
         return std::function<bool()>([frames, handle] { return *frames >= 3; });
     }},
    {"a timer started",
     [](Sleeping& s) {
         auto timer = std::make_shared<TimerHandle>(s.scheduler.createTimer(100, [] {}));
         timer->start();
         return std::function<bool()>([timer] { return timer->tickCount() >= 2; });
     }},
};

TEST(WindowWake, AChangeFromAnyCallbackOfTheLoopIsPaintedAndRunsWithoutInput) {
    for (const Kind& kind : kSources) {
        for (const Change& change : kChanges) {
            SCOPED_TRACE(std::string(kind.name) + ", " + change.name);
            Sleeping s;
            std::function<bool()> happened;
            bool called = false;
            kind.source(s, [&] {
                called = true;
                happened = change.make(s);
            });
            ASSERT_TRUE(Sleeping::waitUntil([&] { return called; }, 5000)) << "no callback";
            // Far sooner than the sleeping window's next tick (30 s away).
            EXPECT_TRUE(Sleeping::waitUntil(happened, 3000));
        }
    }
}

} // namespace
} // namespace ember::test
