// The desktop's cook notices on a real bus: a private dbus-daemon (started
// by on_private_bus.sh for each run), the app's side on a connection of its
// own, and the notification server, the screen saver and the portal played by
// FakeDesktop on a second connection. Nothing here is mocked but the desktop's
// own processes, and those keep to the freedesktop interfaces.

#include "FakeDesktop.h"

#include "shell/DesktopNotices.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace ember::test {
namespace {

using State = Hold::State;

constexpr uchar kNormal = 1;
constexpr uchar kCritical = 2;

class Log final : public DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines.push_back(line); }
};

// Runs the event loop until done() holds; false when it still does not after
// a generous while (a failure, never a measurement).
bool waitUntil(const std::function<bool()>& done) {
    QTimer tick;
    tick.start(10);
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Sends the call and runs the event loop until its answer has been handled
// here: every answer and signal this process received before it has been
// handled too.
void roundTrip(QDBusConnection bus, const QDBusMessage& call) {
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    bool answered = false;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &watcher,
                     [&] { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return answered; })) << "no answer to the barrier call";
    ASSERT_FALSE(watcher.isError()) << watcher.error().message().toStdString();
    QCoreApplication::processEvents();
}

// A call the bus daemon itself answers: for a bus without the desktop's
// services.
QDBusMessage daemonBarrier() {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
}

class NoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        ++run;
        m_names = {QStringLiteral("app%1").arg(run), QStringLiteral("desktop%1").arg(run),
                   QStringLiteral("other%1").arg(run), QStringLiteral("nobus%1").arg(run)};
        app = QDBusConnection::connectToBus(address, m_names[0]);
        desktop = QDBusConnection::connectToBus(address, m_names[1]);
        other = QDBusConnection::connectToBus(address, m_names[2]);
        ASSERT_TRUE(app.isConnected()) << app.lastError().message().toStdString();
        ASSERT_TRUE(desktop.isConnected()) << desktop.lastError().message().toStdString();
        ASSERT_TRUE(other.isConnected()) << other.lastError().message().toStdString();
    }

    void TearDown() override {
        notices.reset();
        server.reset();
        saver.reset();
        portal.reset();
        app = desktop = other = QDBusConnection(QString());
        for (const QString& name : m_names)
            QDBusConnection::disconnectFromBus(name);
    }

    void start(QDBusConnection bus) {
        notices = std::make_unique<DesktopNotices>(
            log, [this] { return windowActive; },
            [this](const QString& token) {
                ++raises;
                raiseTokens << token;
            },
            [this] { ++alerts; }, bus);
    }
    void start() { start(app); }

    // The app's connection, or one to a bus that is not there (what the
    // session bus is outside a desktop session).
    QDBusConnection appBus(bool connected) {
        if (connected)
            return app;
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/emberlord-bus"),
                                             m_names[3]);
    }

    // Waits for the server's count'th Notify and returns it.
    FakeNotificationServer::Notify notifyNumber(size_t count) {
        EXPECT_TRUE(waitUntil([&] { return server->notifies.size() >= count; }))
            << "Notify " << count << " never came";
        return server->notifies.size() >= count ? server->notifies[count - 1]
                                                : FakeNotificationServer::Notify{};
    }

    Log log;
    bool windowActive = false;
    int raises = 0;
    QStringList raiseTokens; // the activation token of every raise
    int alerts = 0;
    QDBusConnection app{QString()};
    QDBusConnection desktop{QString()};
    QDBusConnection other{QString()};
    std::unique_ptr<FakeNotificationServer> server;
    std::unique_ptr<FakeScreenSaver> saver;
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<DesktopNotices> notices;

private:
    QStringList m_names;
};

std::string text(const QString& s) {
    return s.toStdString();
}

// ---- what a notification says

// A table's cases go by their names, in GoogleTest's output and in CTest's.
template <typename Case>
requires requires(const Case& c) {
    std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
const auto caseName = [](const auto& p) { return std::string(p.param.name); };

struct ContentCase {
    const char* name;
    int position;
    const char* piece;
    bool done;
    const char* body;
    uchar urgency;
};

class NoticeContent : public NoticesTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(NoticeContent, SaysWhichPositionAndWhatToDo) {
    const ContentCase& c = GetParam();
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    notices->sideEnded(c.position, QString::fromUtf8(c.piece), c.done);
    const auto n = notifyNumber(1);

    EXPECT_EQ(text(n.appName), "Emberlord");
    EXPECT_EQ(n.replacesId, 0u);
    EXPECT_EQ(text(n.icon), "emberlord");
    EXPECT_EQ(text(n.summary), "Emberlord");
    EXPECT_EQ(text(n.body), c.body);
    EXPECT_EQ(n.actions, QStringList({QStringLiteral("default"), QStringLiteral("Show")}));
    EXPECT_EQ(text(n.hints.value(QStringLiteral("desktop-entry")).toString()), "emberlord");
    // Servers read the urgency only as a byte.
    const QVariant urgency = n.hints.value(QStringLiteral("urgency"));
    EXPECT_EQ(urgency.metaType(), QMetaType::fromType<uchar>()) << urgency.typeName();
    EXPECT_EQ(urgency.value<uchar>(), c.urgency);
    EXPECT_EQ(n.expireTimeout, -1);
    EXPECT_EQ(text(n.sender), text(app.baseService()));
    EXPECT_EQ(alerts, 1);
    EXPECT_TRUE(log.lines.isEmpty()) << text(log.lines.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeContent,
    ::testing::Values(ContentCase{"Flip", 3, "Ribeye \u00B7 Medium Rare", false,
                                  "Position 3 \u00B7 Ribeye \u00B7 Medium Rare: flip it",
                                  kCritical},
                      ContentCase{"Done", 6, "Chicken \u00B7 Breast", true,
                                  "Position 6 \u00B7 Chicken \u00B7 Breast: done", kNormal},
                      ContentCase{"PercentInPiece", 1, "Burger \u00B7 100% beef %1", false,
                                  "Position 1 \u00B7 Burger \u00B7 100% beef %1: flip it",
                                  kCritical}),
    caseName);

// ---- one notification per position

TEST_F(NoticesTest, EachPositionKeepsOneNotificationThatItsNextNoticeReplaces) {
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    const QString ribeye = QStringLiteral("Ribeye \u00B7 Rare");

    notices->sideEnded(3, ribeye, false);
    const auto first = notifyNumber(1);
    EXPECT_EQ(first.replacesId, 0u);

    notices->sideEnded(3, ribeye, false);
    const auto second = notifyNumber(2);
    EXPECT_EQ(second.replacesId, first.id);

    notices->sideEnded(4, QStringLiteral("Burger \u00B7 6 oz"), false);
    const auto other4 = notifyNumber(3);
    EXPECT_EQ(other4.replacesId, 0u);
    EXPECT_NE(other4.id, first.id);

    notices->sideEnded(3, ribeye, true);
    const auto done = notifyNumber(4);
    EXPECT_EQ(done.replacesId, first.id);
    EXPECT_EQ(text(done.body), "Position 3 \u00B7 Ribeye \u00B7 Rare: done");
    EXPECT_EQ(done.hints.value(QStringLiteral("urgency")).value<uchar>(), kNormal);

    notices->sideEnded(4, QStringLiteral("Burger \u00B7 6 oz"), true);
    EXPECT_EQ(notifyNumber(5).replacesId, other4.id);
    EXPECT_EQ(alerts, 5);
}

// Notices of one position that come faster than the server answers: the
// later ones must not stand beside the first for want of its id.
TEST_F(NoticesTest, NoticesOfAPositionBeforeTheServerAnswersStillReplace) {
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    notices->sideEnded(2, QStringLiteral("Salmon"), false);
    notices->sideEnded(2, QStringLiteral("Salmon"), false);
    notices->sideEnded(2, QStringLiteral("Salmon"), true);
    const auto first = notifyNumber(1);
    ASSERT_TRUE(waitUntil([&] {
        return server->notifies.back().body == QStringLiteral("Position 2 \u00B7 Salmon: done");
    }));
    roundTrip(app, FakeNotificationServer::barrier());
    EXPECT_EQ(first.replacesId, 0u);
    for (size_t i = 1; i < server->notifies.size(); ++i)
        EXPECT_EQ(server->notifies[i].replacesId, first.id) << "Notify " << i + 1;
    EXPECT_EQ(alerts, 3);
}

TEST_F(NoticesTest, NothingWhileTheWindowIsActive) {
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    windowActive = true;
    notices->sideEnded(1, QStringLiteral("Burger"), false);
    notices->sideEnded(1, QStringLiteral("Burger"), true);
    roundTrip(app, FakeNotificationServer::barrier());
    EXPECT_TRUE(server->notifies.empty());
    EXPECT_EQ(alerts, 0);

    // The window's state is asked at every notice.
    windowActive = false;
    notices->sideEnded(1, QStringLiteral("Burger"), false);
    EXPECT_EQ(text(notifyNumber(1).body), "Position 1 \u00B7 Burger: flip it");
    EXPECT_EQ(alerts, 1);
}

// ---- clicking a notification

struct ClickCase {
    const char* name;
    bool ourId;
    bool fromServer; // else from another client on the bus
    int raises;
    // The activation token sent before the click, and for which
    // notification (ours, or another); none when null.
    const char* token = nullptr;
    bool tokenForOurs = true;
    const char* tokenGiven = ""; // what the raise gets
};

class Clicks : public NoticesTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, RaiseTheWindowOnlyForOurNotificationFromTheServer) {
    const ClickCase& c = GetParam();
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    notices->sideEnded(5, QStringLiteral("Pork chop"), false);
    const uint ours = notifyNumber(1).id;
    roundTrip(app, FakeNotificationServer::barrier());
    const uint id = c.ourId ? ours : ours + 100;

    QDBusConnection from = c.fromServer ? desktop : other;
    if (c.token)
        FakeNotificationServer::sendActivationTokenFrom(from, c.tokenForOurs ? id : id + 1,
                                                        QString::fromUtf8(c.token));
    FakeNotificationServer::invokeActionFrom(from, id, QStringLiteral("default"));
    if (c.raises > 0) {
        ASSERT_TRUE(waitUntil([&] { return raises >= c.raises; }));
    }
    // A call from the sender to the app's connection comes after the signal,
    // so once it is answered here the signal has been handled.
    roundTrip(from, QDBusMessage::createMethodCall(app.baseService(), QStringLiteral("/"),
                                                   QStringLiteral("org.freedesktop.DBus.Peer"),
                                                   QStringLiteral("Ping")));
    roundTrip(app, FakeNotificationServer::barrier());
    EXPECT_EQ(raises, c.raises);
    if (c.raises > 0) {
        EXPECT_EQ(raiseTokens, QStringList(QString::fromUtf8(c.tokenGiven)));
    }
}

// On Wayland the window may come to the front only with the token the server
// made for the click; a token for another notification is not this click's.
INSTANTIATE_TEST_SUITE_P(Notices, Clicks,
                         ::testing::Values(ClickCase{"OursFromTheServer", true, true, 1},
                                           ClickCase{"ForeignIdFromTheServer", false, true, 0},
                                           ClickCase{"OursFromAnotherClient", true, false, 0},
                                           ClickCase{"OursWithItsToken", true, true, 1,
                                                     "wl-token-7", true, "wl-token-7"},
                                           ClickCase{"OursAfterAnotherNotificationsToken", true,
                                                     true, 1, "wl-token-8", false, ""},
                                           ClickCase{"TokenFromAnotherClient", true, false, 0,
                                                     "wl-token-9"}),
                         caseName);

// A token is spent by its click: the next click, without one, gets none.
TEST_F(NoticesTest, AnActivationTokenServesOneClick) {
    server = std::make_unique<FakeNotificationServer>(desktop);
    start();
    notices->sideEnded(2, QStringLiteral("Burger"), false);
    const uint id = notifyNumber(1).id;
    roundTrip(app, FakeNotificationServer::barrier());
    FakeNotificationServer::sendActivationTokenFrom(desktop, id, QStringLiteral("first"));
    server->invokeAction(id, QStringLiteral("default"));
    ASSERT_TRUE(waitUntil([&] { return raises >= 1; }));
    server->invokeAction(id, QStringLiteral("default"));
    ASSERT_TRUE(waitUntil([&] { return raises >= 2; }));
    EXPECT_EQ(raiseTokens, QStringList({QStringLiteral("first"), QString()}));
}

// ---- no notification service

struct MissingCase {
    const char* name;
    bool busConnected;
};

class NoNotificationService : public NoticesTest,
                              public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NoNotificationService, OneLogLineThenSilence) {
    QDBusConnection bus = appBus(GetParam().busConnected);
    start(bus);
    const auto settle = [&] {
        if (bus.isConnected())
            roundTrip(bus, daemonBarrier());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    notices->sideEnded(1, QStringLiteral("Burger"), false);
    ASSERT_TRUE(waitUntil([&] { return !log.lines.isEmpty(); }));
    for (int position : {1, 2, 1}) {
        notices->sideEnded(position, QStringLiteral("Burger"), position == 2);
        settle();
    }
    ASSERT_EQ(log.lines.size(), 1) << text(log.lines.join(u'\n'));
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("notifications: "))) << text(log.lines[0]);
    // The window still asks for attention.
    EXPECT_EQ(alerts, 4);
}

INSTANTIATE_TEST_SUITE_P(Notices, NoNotificationService,
                         ::testing::Values(MissingCase{"NotOnTheBus", true},
                                           MissingCase{"NoBus", false}),
                         caseName);

// A server that comes after the first failure is used from then on.
TEST_F(NoticesTest, AServerThatStartsLaterGetsTheNextNotices) {
    start();
    notices->sideEnded(1, QStringLiteral("Burger"), false);
    ASSERT_TRUE(waitUntil([&] { return !log.lines.isEmpty(); }));
    server = std::make_unique<FakeNotificationServer>(desktop);
    notices->sideEnded(1, QStringLiteral("Burger"), true);
    EXPECT_EQ(text(notifyNumber(1).body), "Position 1 \u00B7 Burger: done");
    EXPECT_EQ(log.lines.size(), 1);
}

// ---- keeping the screen awake

struct InhibitCase {
    const char* name;
    bool screenSaver;
    bool portal;
    const char* who; // the application name, or the portal's parent window
    uint flags;
};

class KeepAwake : public NoticesTest, public ::testing::WithParamInterface<InhibitCase> {
protected:
    void SetUp() override {
        NoticesTest::SetUp();
        if (GetParam().screenSaver)
            saver = std::make_unique<FakeScreenSaver>(desktop);
        if (GetParam().portal)
            portal = std::make_unique<FakePortal>(desktop);
    }
    // Where both are, the screen saver is the one used.
    FakeInhibitor& used() {
        return GetParam().screenSaver ? static_cast<FakeInhibitor&>(*saver)
                                      : static_cast<FakeInhibitor&>(*portal);
    }
    std::vector<Hold>& holds() { return used().holds; }
    void settle() {
        roundTrip(app, GetParam().screenSaver ? FakeScreenSaver::barrier() : FakePortal::barrier());
        roundTrip(app, GetParam().screenSaver ? FakeScreenSaver::barrier() : FakePortal::barrier());
    }
};

TEST_P(KeepAwake, HeldFromTheFirstChangeToCookingUntilTheLast) {
    const InhibitCase& c = GetParam();
    start();
    notices->cookingChanged(false); // not a change
    settle();
    EXPECT_TRUE(holds().empty());

    notices->cookingChanged(true);
    ASSERT_TRUE(waitUntil([&] { return holds().size() == 1; }));
    EXPECT_EQ(text(holds()[0].sender), text(app.baseService()));
    EXPECT_EQ(text(holds()[0].who), c.who);
    EXPECT_EQ(text(holds()[0].reason), "A cook is on the grill");
    EXPECT_EQ(holds()[0].flags, c.flags);

    notices->cookingChanged(true); // still cooking: nothing new
    settle();
    EXPECT_EQ(holds().size(), 1u);
    EXPECT_EQ(holds()[0].state, State::Held);

    notices->cookingChanged(false);
    ASSERT_TRUE(waitUntil([&] { return holds()[0].state != State::Held; }));
    EXPECT_EQ(holds()[0].state, State::Released);
    notices->cookingChanged(false);
    settle();
    EXPECT_EQ(holds().size(), 1u);

    notices->cookingChanged(true);
    ASSERT_TRUE(waitUntil([&] { return holds().size() == 2; }));
    settle(); // the answer has reached the app
    EXPECT_EQ(holds()[1].state, State::Held);

    // Going away lets go of it, on a connection that stays.
    notices.reset();
    ASSERT_TRUE(waitUntil([&] { return holds()[1].state != State::Held; }));
    EXPECT_EQ(holds()[1].state, State::Released);
    if (saver && portal) {
        EXPECT_TRUE(portal->holds.empty());
    }
    EXPECT_TRUE(log.lines.isEmpty()) << text(log.lines.join(u'\n'));
}

// Changes faster than the service answers: what counts is where they end.
TEST_P(KeepAwake, ChangesWhileTheRequestIsUnderWayEndAsTheLastOneSays) {
    start();
    notices->cookingChanged(true);
    notices->cookingChanged(false);
    ASSERT_TRUE(waitUntil([&] { return holds().size() == 1 && holds()[0].state != State::Held; }));
    EXPECT_EQ(holds()[0].state, State::Released);

    notices->cookingChanged(true);
    notices->cookingChanged(false);
    notices->cookingChanged(true);
    ASSERT_TRUE(waitUntil([&] { return holds().size() == 2; }));
    settle();
    EXPECT_EQ(holds().size(), 2u);
    EXPECT_EQ(holds()[1].state, State::Held);
}

// Gone before the service answered: what the answer brings is let go of,
// rather than kept for as long as the connection lasts.
TEST_P(KeepAwake, LetGoOfWhenGoneBeforeTheAnswer) {
    start();
    notices->cookingChanged(true);
    // The portal is asked once the screen saver has said it is not there.
    if (!GetParam().screenSaver) {
        ASSERT_TRUE(waitUntil([&] { return holds().size() == 1; }));
    }
    notices.reset();
    ASSERT_TRUE(waitUntil([&] { return holds().size() == 1 && holds()[0].state != State::Held; }));
    EXPECT_EQ(holds()[0].state, State::Released);
}

INSTANTIATE_TEST_SUITE_P(
    Inhibit, KeepAwake,
    ::testing::Values(InhibitCase{"ScreenSaver", true, false, "Emberlord", 0},
                      InhibitCase{"BothThere", true, true, "Emberlord", 0},
                      // Idle (8): the session may not blank or lock the screen.
                      InhibitCase{"PortalOnly", false, true, "", 8}),
    caseName);

class NoInhibitService : public NoticesTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NoInhibitService, OneLogLineThenSilence) {
    QDBusConnection bus = appBus(GetParam().busConnected);
    start(bus);
    notices->cookingChanged(true);
    ASSERT_TRUE(waitUntil([&] { return !log.lines.isEmpty(); }));
    for (bool cooking : {false, true, false, true}) {
        notices->cookingChanged(cooking);
        if (bus.isConnected()) {
            // Two round trips: the portal is asked only after the screen
            // saver has answered.
            roundTrip(bus, daemonBarrier());
            roundTrip(bus, daemonBarrier());
        }
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(log.lines.size(), 1) << text(log.lines.join(u'\n'));
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("screen inhibit: "))) << text(log.lines[0]);
}

INSTANTIATE_TEST_SUITE_P(Inhibit, NoInhibitService,
                         ::testing::Values(MissingCase{"NotOnTheBus", true},
                                           MissingCase{"NoBus", false}),
                         caseName);

// A process killed outright releases nothing itself; the screen saver sees its
// connection leave the bus and lets go of the inhibit.
TEST_F(NoticesTest, AKilledProcessLosesItsInhibitWithItsConnection) {
    saver = std::make_unique<FakeScreenSaver>(desktop);
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral(EMBER_INHIBIT_HOLDER), {});
    ASSERT_TRUE(holder.waitForStarted()) << text(holder.errorString());
    QByteArray out;
    ASSERT_TRUE(waitUntil([&] {
        out += holder.readAllStandardOutput();
        return out.contains("inhibited") || holder.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(waitUntil([&] { return saver->holds.size() == 1; }));
    EXPECT_NE(text(saver->holds[0].sender), text(app.baseService()));
    EXPECT_EQ(saver->holds[0].state, State::Held);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(waitUntil([&] { return saver->holds[0].state != State::Held; }));
    EXPECT_EQ(saver->holds[0].state, State::Dropped);
}

} // namespace
} // namespace ember::test
