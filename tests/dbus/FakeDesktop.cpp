/*
 * Plays the desktop's side of three D-Bus services, notifications, screen saver and portal, and
 * records what callers ask of them. Each fake exports itself as a virtual object and takes the
 * service's well-known name. Incoming calls then reach its handleMessage, which matches interface,
 * member and signature, stores the request and sends the reply itself. The two inhibiting fakes
 * share a base that keeps a list of holds. They map their own cookies or request paths to
 * positions in that list, and a hold ends either by the caller's request or by the caller leaving
 * the bus.
 */
#include "FakeDesktop.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace ember::test {

namespace {

// Spelt out again rather than taken from the app, so that a name the app
// gets wrong fails the tests.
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
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The signature must match exactly, so a call with wrong argument types counts as unhandled.
// Handlers rely on this: once it returns true, they index the arguments without checking how many
// there are.
bool is(const QDBusMessage& m, const QString& interface, const char* member,
        const char* signature) {
    return m.type() == QDBusMessage::MethodCallMessage && m.interface() == interface &&
           m.member() == QLatin1String(member) && m.signature() == QLatin1String(signature);
}

// A virtual object's return value only tells Qt whether the call was handled, so the reply has to
// be sent by hand, before returning true. With no values the reply is empty, which is how a method
// without results is answered.
void answer(const QDBusConnection& connection, const QDBusMessage& call,
            const QList<QVariant>& values = {}) {
    connection.send(call.createReply(values));
}

// The object goes up before the name, so a caller that sees the name appear also finds something
// to talk to. SubPath sends calls for every path below this one to the same object, which the
// portal needs for its request handles and which makes each handler check the path itself.
void registerOrFail(QDBusConnection& bus, const QString& service, const QString& path,
                    QDBusVirtualObject* object) {
    if (!bus.registerVirtualObject(path, object, QDBusConnection::SubPath))
        qFatal("cannot export %s: %s", qPrintable(path), qPrintable(bus.lastError().message()));
    if (!bus.registerService(service))
        qFatal("cannot own %s: %s", qPrintable(service), qPrintable(bus.lastError().message()));
}

} // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus) : m_bus(std::move(bus)) {
    registerOrFail(m_bus, kNotifyService, kNotifyPath, this);
}

FakeNotificationServer::~FakeNotificationServer() {
    m_bus.unregisterService(kNotifyService);
    m_bus.unregisterObject(kNotifyPath);
}

void FakeNotificationServer::invokeAction(uint id, const QString& key) {
    invokeActionFrom(m_bus, id, key);
}

// The signal looks the same whichever connection sends it; only the sender's unique name differs.
// Passing a connection other than the server's gives a signal from someone who does not own the
// service name. The id is not checked against the recorded notifications.
void FakeNotificationServer::invokeActionFrom(QDBusConnection from, uint id, const QString& key) {
    QDBusMessage signal =
        QDBusMessage::createSignal(kNotifyPath, kNotifyInterface, QStringLiteral("ActionInvoked"));
    signal << id << key;
    from.send(signal);
}

void FakeNotificationServer::sendActivationTokenFrom(QDBusConnection from, uint id,
                                                     const QString& token) {
    QDBusMessage signal = QDBusMessage::createSignal(kNotifyPath, kNotifyInterface,
                                                     QStringLiteral("ActivationToken"));
    signal << id << token;
    from.send(signal);
}

// Builds the call but leaves sending it to the caller. D-Bus keeps messages between two
// connections in order, so once the reply arrives, whatever the same connection sent earlier has
// been handled. The call itself records nothing.
QDBusMessage FakeNotificationServer::barrier() {
    return QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyInterface,
                                          QStringLiteral("GetServerInformation"));
}

QString FakeNotificationServer::introspect(const QString&) const {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.Notifications\">"
        "<method name=\"Notify\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" "
        "direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"s\" "
        "direction=\"in\"/><arg type=\"s\" direction=\"in\"/><arg type=\"as\" "
        "direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/><arg type=\"i\" "
        "direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
        "<method name=\"GetServerInformation\"><arg type=\"s\" direction=\"out\"/><arg "
        "type=\"s\" direction=\"out\"/><arg type=\"s\" direction=\"out\"/><arg type=\"s\" "
        "direction=\"out\"/></method>"
        "<signal name=\"ActionInvoked\"><arg type=\"u\"/><arg type=\"s\"/></signal>"
        "</interface>");
}

bool FakeNotificationServer::handleMessage(const QDBusMessage& message,
                                           const QDBusConnection& connection) {
    if (message.path() != kNotifyPath)
        return false;
    if (is(message, kNotifyInterface, "GetServerInformation", "")) {
        answer(connection, message,
               {QStringLiteral("fake"), QStringLiteral("emberlord tests"), QStringLiteral("1"),
                QStringLiteral("1.2")});
        return true;
    }
    if (!is(message, kNotifyInterface, "Notify", "susssasa{sv}i"))
        return false;
    const QList<QVariant> a = message.arguments();
    Notify n;
    n.sender = message.service();
    n.appName = a[0].toString();
    n.replacesId = a[1].toUInt();
    n.icon = a[2].toString();
    n.summary = a[3].toString();
    n.body = a[4].toString();
    n.actions = a[5].toStringList();
    // Qt delivers an a{sv} argument as a QDBusArgument still to be unpacked, not as a map, so
    // toMap() would give an empty one. The string list before it needs no such cast.
    n.hints = qdbus_cast<QVariantMap>(a[6]);
    n.expireTimeout = a[7].toInt();
    // As the freedesktop servers do it: a notification that replaces another
    // keeps that one's id.
    n.id = n.replacesId != 0 ? n.replacesId : m_nextId++;
    // Replacing adds an entry and leaves the earlier one in place: a first call given id 5 and a
    // second that replaces 5 leave two entries with id 5, and m_nextId moves only for the first.
    // The entry is stored before the reply, so a caller that has its id can count on the record.
    notifies.push_back(n);
    answer(connection, message, {QVariant::fromValue(n.id)});
    return true;
}

FakeInhibitor::FakeInhibitor(QDBusConnection bus, QString service)
    : m_bus(std::move(bus)), m_service(std::move(service)) {}

FakeInhibitor::~FakeInhibitor() = default;

// Returns a position, not a pointer, because the list may reallocate as it grows. Positions stay
// valid only while nothing is removed from the list.
size_t FakeInhibitor::take(Hold hold) {
    // Copied first, since the hold is moved away on the next line.
    const QString sender = hold.sender;
    holds.push_back(std::move(hold));
    if (m_watchers.count(sender) == 0) {
        auto watcher = std::make_unique<QDBusServiceWatcher>(
            sender, m_bus, QDBusServiceWatcher::WatchForUnregistration);
        QObject::connect(watcher.get(), &QDBusServiceWatcher::serviceUnregistered, watcher.get(),
                         [this](const QString& name) { callerLeft(name); });
        // The watch starts before the query below, so a departure at any moment is seen by one or
        // the other. If both see it, the second finds no held entries and changes nothing. The
        // hold must already be in the list by then, or it would stay held for good.
        m_watchers.emplace(sender, std::move(watcher));
        // It may have gone before the watch began.
        if (!m_bus.interface()->isServiceRegistered(sender).value())
            callerLeft(sender);
    }
    return holds.size() - 1;
}

// Only a held entry changes, so one already dropped stays dropped. The index must come from
// take().
void FakeInhibitor::release(size_t index) {
    if (holds[index].state == Hold::State::Held)
        holds[index].state = Hold::State::Released;
}

// Marks all that the sender still held, and leaves released ones alone, so that letting go
// properly can be told from just disappearing.
void FakeInhibitor::callerLeft(const QString& sender) {
    for (Hold& h : holds)
        if (h.sender == sender && h.state == Hold::State::Held)
            h.state = Hold::State::Dropped;
}

FakeScreenSaver::FakeScreenSaver(QDBusConnection bus)
    : FakeInhibitor(std::move(bus), kSaverService) {
    registerOrFail(m_bus, kSaverService, kSaverPath, this);
}

FakeScreenSaver::~FakeScreenSaver() {
    m_bus.unregisterService(kSaverService);
    m_bus.unregisterObject(kSaverPath);
}

QDBusMessage FakeScreenSaver::barrier() {
    return QDBusMessage::createMethodCall(kSaverService, kSaverPath, kSaverInterface,
                                          QStringLiteral("GetActive"));
}

QString FakeScreenSaver::introspect(const QString&) const {
    return QStringLiteral(
        "<interface name=\"org.freedesktop.ScreenSaver\">"
        "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" "
        "direction=\"in\"/><arg type=\"u\" direction=\"out\"/></method>"
        "<method name=\"UnInhibit\"><arg type=\"u\" direction=\"in\"/></method>"
        "<method name=\"GetActive\"><arg type=\"b\" direction=\"out\"/></method>"
        "</interface>");
}

bool FakeScreenSaver::handleMessage(const QDBusMessage& message,
                                    const QDBusConnection& connection) {
    if (message.path() != kSaverPath)
        return false;
    const QList<QVariant> a = message.arguments();
    if (is(message, kSaverInterface, "Inhibit", "ss")) {
        const uint cookie = m_nextCookie++;
        m_cookies[cookie] =
            take({message.service(), a[0].toString(), a[1].toString(), 0, Hold::State::Held});
        answer(connection, message, {QVariant::fromValue(cookie)});
        return true;
    }
    if (is(message, kSaverInterface, "UnInhibit", "u")) {
        // An unknown or already used cookie changes no hold but still gets the normal empty reply.
        const auto it = m_cookies.find(a[0].toUInt());
        if (it != m_cookies.end()) {
            release(it->second);
            m_cookies.erase(it);
        }
        answer(connection, message);
        return true;
    }
    if (is(message, kSaverInterface, "GetActive", "")) {
        answer(connection, message, {false});
        return true;
    }
    return false;
}

FakePortal::FakePortal(QDBusConnection bus) : FakeInhibitor(std::move(bus), kPortalService) {
    registerOrFail(m_bus, kPortalService, kPortalPath, this);
}

FakePortal::~FakePortal() {
    m_bus.unregisterService(kPortalService);
    m_bus.unregisterObject(kPortalPath, QDBusConnection::UnregisterTree);
}

// Reads a property instead of calling a method of the portal's own. The two arguments must stay
// equal to those handleMessage compares, or the call is refused.
QDBusMessage FakePortal::barrier() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kProperties,
                                                       QStringLiteral("Get"));
    call << kPortalInhibit << QStringLiteral("version");
    return call;
}

// Any path other than the portal's own is described as a request, whether or not such a request
// exists.
QString FakePortal::introspect(const QString& path) const {
    if (path != kPortalPath)
        return QStringLiteral("<interface name=\"org.freedesktop.portal.Request\">"
                              "<method name=\"Close\"/></interface>");
    return QStringLiteral(
        "<interface name=\"org.freedesktop.portal.Inhibit\">"
        "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/><arg type=\"u\" "
        "direction=\"in\"/><arg type=\"a{sv}\" direction=\"in\"/><arg type=\"o\" "
        "direction=\"out\"/></method>"
        "<property name=\"version\" type=\"u\" access=\"read\"/>"
        "</interface>");
}

bool FakePortal::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
    const QList<QVariant> a = message.arguments();
    if (message.path() == kPortalPath && is(message, kPortalInhibit, "Inhibit", "sua{sv}")) {
        const QVariantMap options = qdbus_cast<QVariantMap>(a[2]);
        // The handle as the portal documents it: the caller's unique name
        // without its colon and with its dots as underscores, then a token.
        QString caller = message.service().mid(1);
        // D-Bus allows only letters, digits and underscores between the slashes of a path. For a
        // caller ":1.42" and token 7, the handle ends in "/request/1_42/t7".
        caller.replace(u'.', u'_');
        const QString handle = kPortalPath + QStringLiteral("/request/") + caller +
                               QStringLiteral("/t") + QString::number(m_nextToken++);
        // The flags come second in the call but fourth in the hold. A missing reason is recorded
        // as an empty string.
        m_requests[handle] = take({message.service(), a[0].toString(),
                                   options.value(QStringLiteral("reason")).toString(),
                                   a[1].toUInt(), Hold::State::Held});
        // The type matters: a plain QString would go out as "s", where the method promises an
        // object path, "o".
        answer(connection, message, {QVariant::fromValue(QDBusObjectPath(handle))});
        return true;
    }
    if (message.path() == kPortalPath && is(message, kProperties, "Get", "ss") &&
        a[0].toString() == kPortalInhibit && a[1].toString() == QLatin1String("version")) {
        // Get returns a variant, so the number is wrapped in a QDBusVariant; bare, it would be
        // sent as "u".
        answer(connection, message, {QVariant::fromValue(QDBusVariant(uint(3)))});
        return true;
    }
    // The request is identified by the path the call was sent to, as Close has no arguments. A
    // second Close finds no entry and returns false, which Qt turns into an error reply, unlike
    // the screen saver's UnInhibit.
    if (is(message, kPortalRequest, "Close", "")) {
        const auto it = m_requests.find(message.path());
        if (it == m_requests.end())
            return false;
        release(it->second);
        m_requests.erase(it);
        answer(connection, message);
        return true;
    }
    return false;
}

} // namespace ember::test
