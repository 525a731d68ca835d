#pragma once

#include "platform/Services.h"

#include <QDBusConnection>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDBusMessage;
class QDBusPendingCall;
class QDBusPendingCallWatcher;
class QObject;

namespace ember {

// The cook notices of a freedesktop desktop, over D-Bus.
//
// A side that runs out while the window is not the active one (another window
// is, or it is minimised) posts a desktop notification and asks the window to
// demand attention. Each position has one notification: its next notice
// replaces it instead of stacking up beside it. A FLIP is critical, so that
// it stays until it is acted on; a DONE is normal. Clicking one raises the
// window. While the window is active nothing is posted: the board shows and
// sounds the alarm itself.
//
// While anything cooks the screen saver is inhibited, through
// org.freedesktop.ScreenSaver or else the desktop portal, so that the screen
// stays on for a cook who watches it from the grill. A process that dies needs
// nothing from us: the bus drops its connection and the screen saver lets go
// of what that connection held.
//
// Every call is asynchronous, so a slow or hung server never holds up the
// event loop. A desktop without the service gets one log line, then silence.
class DesktopNotices final : public CookNotices {
public:
    // windowActive: whether the window is the active one. raiseWindow: the
    // user clicked a notification, with the activation token the server gave
    // for that click (empty when it gave none): on Wayland only a window
    // activated with such a token may come to the front. alertWindow: ask
    // for attention until the window is activated.
    DesktopNotices(DebugLog& log, std::function<bool()> windowActive,
                   std::function<void(const QString& activationToken)> raiseWindow,
                   std::function<void()> alertWindow,
                   QDBusConnection bus = QDBusConnection::sessionBus());
    ~DesktopNotices() override;
    DesktopNotices(const DesktopNotices&) = delete;
    DesktopNotices& operator=(const DesktopNotices&) = delete;

    void sideEnded(int position, const QString& piece, bool done) override;
    void cookingChanged(bool cooking) override;

private:
    struct Notice {
        QString body;
        bool done = false;
    };
    struct Position {
        uint id = 0;          // the server's id of this position's notification; 0 before the first
        bool posting = false; // a Notify is under way, so the id may be about to change
        std::optional<Notice> next; // what waits for that Notify's answer
    };
    enum class Holder { None, ScreenSaver, Portal };

    void post(int position, const Notice& notice);
    void posted(int position, const QDBusPendingCall& call);
    void busSignal(const QDBusMessage& signal);

    void updateInhibit();
    void inhibit(Holder through, const QString& failedBefore);
    void inhibited(Holder through, const QDBusPendingCall& call, const QString& failedBefore);
    void releaseInhibit();
    static void release(const QDBusConnection& bus, Holder holder, uint cookie,
                        const QString& request);

    // Calls done(call) when the answer has come, unless this object is gone
    // by then; returns the call's watcher, if it needs one.
    QDBusPendingCallWatcher* whenAnswered(const QDBusPendingCall& call,
                                          std::function<void(const QDBusPendingCall&)> done);

    DebugLog& m_log;
    std::function<bool()> m_windowActive;
    std::function<void(const QString&)> m_raiseWindow;
    std::function<void()> m_alertWindow;
    QDBusConnection m_bus;

    QHash<int, Position> m_positions;
    bool m_notifyFailing = false; // logged once for a run of failures
    // The last activation token the server sent, and for which notification:
    // it comes just before the click it is for.
    uint m_tokenFor = 0;
    QString m_token;

    bool m_cooking = false;
    bool m_inhibitUnderWay = false;
    Holder m_inhibitThrough = Holder::None;           // the service asked
    QDBusPendingCallWatcher* m_inhibitCall = nullptr; // its answer's watcher
    bool m_inhibitGivenUp = false;                    // neither service took it during this cook
    bool m_inhibitFailing = false;                    // logged once for a run of failures
    Holder m_holder = Holder::None;
    uint m_cookie = 0; // the screen saver's
    QString m_request; // the portal's request handle

    // Receives the bus signals and owns the watchers of the calls under way.
    // Declared last, so it goes first: no answer reaches a half-destroyed
    // object.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace ember
