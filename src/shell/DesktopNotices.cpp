#include "shell/DesktopNotices.h"

#include <QCoreApplication>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QVariantMap>

#include <cstring>
#include <utility>

namespace ember {

namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotifyInterface = QStringLiteral("org.freedesktop.Notifications");

const QString kSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kSaverInterface = QStringLiteral("org.freedesktop.ScreenSaver");

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInhibit = QStringLiteral("org.freedesktop.portal.Inhibit");
const QString kPortalRequest = QStringLiteral("org.freedesktop.portal.Request");

const QString kAppName = QStringLiteral("Emberlord");
// The desktop entry and icon the app is installed with.
const QString kDesktopEntry = QStringLiteral("emberlord");
const QString kDefaultAction = QStringLiteral("default");
const QString kActionInvoked = QStringLiteral("ActionInvoked");
const QString kActivationToken = QStringLiteral("ActivationToken");
// What the desktop shows as the reason the screen stays on.
QString inhibitReason() {
    return QCoreApplication::translate("DesktopNotices", "A cook is on the grill");
}

// The urgency levels of desktop notifications, sent as a byte.
constexpr uchar kNormal = 1;
constexpr uchar kCritical = 2;
// The portal's inhibit flag for the session going idle (the screen saver).
constexpr uint kInhibitIdle = 8;

QString why(const QDBusError& error) {
    return error.message().isEmpty() ? error.name() : error.message();
}

// Qt D-Bus hands a bus signal to its receiver by invoking a method of the
// receiver's meta-object, and this library is built without moc, so there is
// no slot of our own to name. The receiver names a method every QObject has,
// the destroyed() signal, catches that invocation in qt_metacall before
// anything is emitted, and reads the message through QDBusContext, which Qt
// D-Bus fills in for the length of the call. The method takes no arguments,
// so every signal matches it whatever it carries.
class BusSignals final : public QObject, public QDBusContext {
public:
    static constexpr const char* kMethod = "2destroyed()";

    explicit BusSignals(std::function<void(const QDBusMessage&)> handler)
        : m_handler(std::move(handler)) {}

    void* qt_metacast(const char* name) override {
        if (name && std::strcmp(name, "QDBusContext") == 0)
            return static_cast<QDBusContext*>(this);
        return QObject::qt_metacast(name);
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override {
        static const int kMethodIndex = QObject::staticMetaObject.indexOfMethod(kMethod + 1);
        if (call == QMetaObject::InvokeMetaMethod && id == kMethodIndex && calledFromDBus()) {
            m_handler(message());
            return -1;
        }
        return QObject::qt_metacall(call, id, args);
    }

private:
    std::function<void(const QDBusMessage&)> m_handler;
};

} // namespace

DesktopNotices::DesktopNotices(DebugLog& log, std::function<bool()> windowActive,
                               std::function<void(const QString&)> raiseWindow,
                               std::function<void()> alertWindow, QDBusConnection bus)
    : m_log(log), m_windowActive(std::move(windowActive)), m_raiseWindow(std::move(raiseWindow)),
      m_alertWindow(std::move(alertWindow)), m_bus(std::move(bus)),
      m_receiver(std::make_unique<BusSignals>([this](const QDBusMessage& m) { busSignal(m); })) {
    // Naming the service makes Qt D-Bus accept the signal only from the
    // connection that owns the name, whichever that is at the time, so no
    // other client on the bus can raise the window.
    // A server of version 1.2 of the desktop notifications standard sends an activation token
    // just before the click it is for.
    if (m_bus.isConnected()) {
        for (const QString& signal : {kActionInvoked, kActivationToken})
            m_bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, signal, m_receiver.get(),
                          BusSignals::kMethod);
    }
}

DesktopNotices::~DesktopNotices() {
    if (m_holder != Holder::None)
        releaseInhibit();
    // The answer to an Inhibit still under way is waited for without this
    // object, and what it took is let go of as soon as it comes; else it would
    // keep the screen awake for as long as the connection lasts.
    if (QDBusPendingCallWatcher* w = m_inhibitCall) {
        QObject::disconnect(w, nullptr, nullptr, nullptr);
        w->setParent(nullptr);
        QObject::connect(w, &QDBusPendingCallWatcher::finished, w,
                         [bus = m_bus, through = m_inhibitThrough](QDBusPendingCallWatcher* call) {
                             call->deleteLater();
                             if (through == Holder::ScreenSaver) {
                                 const QDBusPendingReply<uint> reply = *call;
                                 if (!reply.isError())
                                     release(bus, through, reply.value(), QString());
                             } else {
                                 const QDBusPendingReply<QDBusObjectPath> reply = *call;
                                 if (!reply.isError())
                                     release(bus, through, 0, reply.value().path());
                             }
                         });
    }
}

void DesktopNotices::sideEnded(int position, const QString& piece, bool done) {
    if (m_windowActive())
        return;
    m_alertWindow();
    const Notice notice{
        (done ? QCoreApplication::translate("DesktopNotices", "Position %1 · %2: done")
              : QCoreApplication::translate("DesktopNotices", "Position %1 · %2: flip it"))
            .arg(position)
            .arg(piece),
        done};
    Position& p = m_positions[position];
    // Until the answer to the position's last Notify has come, its id is not
    // known, and a notification sent now would stand beside that one instead
    // of replacing it; the latest notice waits for the id.
    if (p.posting)
        p.next = notice;
    else
        post(position, notice);
}

void DesktopNotices::post(int position, const Notice& notice) {
    Position& p = m_positions[position];
    QDBusMessage call = QDBusMessage::createMethodCall(kNotifyService, kNotifyPath,
                                                       kNotifyInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), kDesktopEntry},
        {QStringLiteral("urgency"), QVariant::fromValue(notice.done ? kNormal : kCritical)}};
    call << kAppName << p.id << kDesktopEntry << kAppName << notice.body
         << QStringList{kDefaultAction, QStringLiteral("Show")} << hints << int(-1);
    p.posting = true;
    whenAnswered(m_bus.asyncCall(call),
                 [this, position](const QDBusPendingCall& answer) { posted(position, answer); });
}

void DesktopNotices::posted(int position, const QDBusPendingCall& call) {
    Position& p = m_positions[position];
    p.posting = false;
    const QDBusPendingReply<uint> reply = call;
    if (reply.isError()) {
        if (!m_notifyFailing)
            m_log.write(QStringLiteral("notifications: ") + why(reply.error()));
        m_notifyFailing = true;
    } else {
        m_notifyFailing = false;
        p.id = reply.value();
    }
    if (p.next) {
        const Notice next = *p.next;
        p.next.reset();
        post(position, next);
    }
}

void DesktopNotices::busSignal(const QDBusMessage& signal) {
    // ActivationToken(id, token) and ActionInvoked(id, action key): a click
    // on the notification's body is its default action.
    const QList<QVariant> args = signal.arguments();
    if (args.size() < 2 || args[0].metaType() != QMetaType::fromType<uint>() ||
        args[1].metaType() != QMetaType::fromType<QString>())
        return;
    const uint id = args[0].toUInt();
    if (id == 0)
        return;
    if (signal.member() == kActivationToken) {
        m_tokenFor = id;
        m_token = args[1].toString();
        return;
    }
    if (signal.member() != kActionInvoked || args[1].toString() != kDefaultAction)
        return;
    // A token is good for its own click only.
    const QString token = m_tokenFor == id ? std::exchange(m_token, QString()) : QString();
    m_tokenFor = 0;
    m_token.clear();
    for (const Position& p : std::as_const(m_positions)) {
        if (p.id == id) {
            m_raiseWindow(token);
            return;
        }
    }
}

void DesktopNotices::cookingChanged(bool cooking) {
    if (cooking == m_cooking)
        return;
    m_cooking = cooking;
    if (cooking)
        m_inhibitGivenUp = false;
    updateInhibit();
}

void DesktopNotices::updateInhibit() {
    // One request at a time: its answer comes back here, and whatever the
    // cook did meanwhile is caught up with then.
    if (m_inhibitUnderWay)
        return;
    if (m_cooking && m_holder == Holder::None && !m_inhibitGivenUp)
        inhibit(Holder::ScreenSaver, QString());
    else if (!m_cooking && m_holder != Holder::None)
        releaseInhibit();
}

void DesktopNotices::inhibit(Holder through, const QString& failedBefore) {
    QDBusMessage call;
    if (through == Holder::ScreenSaver) {
        call = QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverInterface,
                                              QStringLiteral("Inhibit"));
        call << kAppName << inhibitReason();
    } else {
        call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalInhibit,
                                              QStringLiteral("Inhibit"));
        // No parent window: the portal then asks nobody and shows nothing.
        call << QString() << kInhibitIdle
             << QVariantMap{{QStringLiteral("reason"), inhibitReason()}};
    }
    m_inhibitUnderWay = true;
    m_inhibitThrough = through;
    m_inhibitCall = whenAnswered(m_bus.asyncCall(call),
                                 [this, through, failedBefore](const QDBusPendingCall& answer) {
                                     m_inhibitCall = nullptr;
                                     inhibited(through, answer, failedBefore);
                                 });
}

void DesktopNotices::inhibited(Holder through, const QDBusPendingCall& call,
                               const QString& failedBefore) {
    QDBusError error;
    if (through == Holder::ScreenSaver) {
        const QDBusPendingReply<uint> reply = call;
        if (reply.isError())
            error = reply.error();
        else
            m_cookie = reply.value();
    } else {
        const QDBusPendingReply<QDBusObjectPath> reply = call;
        if (reply.isError())
            error = reply.error();
        else
            m_request = reply.value().path();
    }
    if (error.isValid() && through == Holder::ScreenSaver) {
        // Desktops without the screen saver service (GNOME) and sandboxes
        // offer the portal's inhibit instead.
        inhibit(Holder::Portal, QStringLiteral("the screen saver: ") + why(error));
        return;
    }
    m_inhibitUnderWay = false;
    if (error.isValid()) {
        if (!m_inhibitFailing)
            m_log.write(QStringLiteral("screen inhibit: the screen may sleep during a cook (%1; "
                                       "the desktop portal: %2)")
                            .arg(failedBefore, why(error)));
        m_inhibitFailing = true;
        m_inhibitGivenUp = true;
    } else {
        m_inhibitFailing = false;
        m_holder = through;
    }
    updateInhibit();
}

void DesktopNotices::releaseInhibit() {
    release(m_bus, m_holder, m_cookie, m_request);
    m_holder = Holder::None;
    m_cookie = 0;
    m_request.clear();
}

void DesktopNotices::release(const QDBusConnection& bus, Holder holder, uint cookie,
                             const QString& request) {
    // Nothing waits for the answer: a service that refused the release would
    // have lost the inhibit already.
    if (holder == Holder::ScreenSaver) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kSaverService, kSaverPath, kSaverInterface, QStringLiteral("UnInhibit"));
        call << cookie;
        bus.send(call);
    } else if (holder == Holder::Portal) {
        bus.send(QDBusMessage::createMethodCall(kPortalService, request, kPortalRequest,
                                                QStringLiteral("Close")));
    }
}

QDBusPendingCallWatcher*
DesktopNotices::whenAnswered(const QDBusPendingCall& call,
                             std::function<void(const QDBusPendingCall&)> done) {
    // A call on a connection that is not open fails at once, and a watcher
    // of it would never finish; its failure is handled on the next turn of
    // the event loop all the same.
    if (call.isFinished()) {
        QMetaObject::invokeMethod(
            m_receiver.get(), [call, done = std::move(done)] { done(call); }, Qt::QueuedConnection);
        return nullptr;
    }
    auto* watcher = new QDBusPendingCallWatcher(call, m_receiver.get());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         done(*w);
                     });
    return watcher;
}

} // namespace ember
