// The desktop's side of the bus, played by the test: a notification server,
// a screen saver and the desktop portal, each on a connection of the test's
// own, speaking the freedesktop interfaces and writing down what they are
// asked. Like the real ones, the screen saver and the portal let go of an
// inhibit when the connection that took it leaves the bus.

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <vector>

namespace ember::test {

class FakeNotificationServer final : public QDBusVirtualObject {
public:
    struct Notify {
        QString sender;
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint id = 0; // what the server answered
    };

    explicit FakeNotificationServer(QDBusConnection bus);
    ~FakeNotificationServer() override;

    // A notification's action chosen by the user, as the server tells every
    // client; from is the connection that sends it (the server's by default).
    void invokeAction(uint id, const QString& key);
    static void invokeActionFrom(QDBusConnection from, uint id, const QString& key);
    // The activation token that a server of version 1.2 sends just before
    // the ActionInvoked of the click it is for.
    static void sendActivationTokenFrom(QDBusConnection from, uint id, const QString& token);
    // A call each fake answers itself, in turn after every call the same
    // connection sent it before: once it is answered, those have been handled.
    static QDBusMessage barrier();

    std::vector<Notify> notifies;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QDBusConnection m_bus;
    uint m_nextId = 41;
};

// What an inhibit was asked with and what became of it.
struct Hold {
    enum class State { Held, Released, Dropped };
    QString sender;
    QString who; // the screen saver's application name, the portal's parent window
    QString reason;
    uint flags = 0; // the portal's
    State state = State::Held;
};

// What the screen saver and the portal share: holds taken by callers
// and dropped when a caller's connection goes.
class FakeInhibitor : public QDBusVirtualObject {
public:
    ~FakeInhibitor() override;
    std::vector<Hold> holds;

protected:
    FakeInhibitor(QDBusConnection bus, QString service);
    // Records the hold and watches its caller; returns its index.
    size_t take(Hold hold);
    void release(size_t index);

    QDBusConnection m_bus;
    QString m_service;

private:
    void callerLeft(const QString& sender);
    std::map<QString, std::unique_ptr<QDBusServiceWatcher>> m_watchers;
};

class FakeScreenSaver final : public FakeInhibitor {
public:
    explicit FakeScreenSaver(QDBusConnection bus);
    ~FakeScreenSaver() override;
    static QDBusMessage barrier();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    std::map<uint, size_t> m_cookies; // cookie to hold
    uint m_nextCookie = 7001;
};

class FakePortal final : public FakeInhibitor {
public:
    explicit FakePortal(QDBusConnection bus);
    ~FakePortal() override;
    static QDBusMessage barrier();

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    std::map<QString, size_t> m_requests; // request handle to hold
    int m_nextToken = 1;
};

} // namespace ember::test
