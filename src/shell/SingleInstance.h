#pragma once

#include "platform/Services.h"

#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QSocketNotifier;
class QWindow;

namespace ember {

// One process writes a data folder. Every process keeps its records in memory
// and writes them out whole, so two processes on one folder would overwrite
// each other's points. The first start takes a lock file beside the records
// and holds it for its life; it also listens on a local socket named after the
// folder (a Unix-domain stream socket in the user's runtime folder, which
// only the user can reach: the same place and the same lines that a
// QLocalServer with user access has on the wire, so builds that used one
// and builds that do not still understand each other). A later start on the same folder finds the
// lock held, asks the running process through that socket to bring its window to the front, and
// leaves without writing anything. It hands on the activation token it was
// started with (XDG_ACTIVATION_TOKEN, from the launcher), without which a
// Wayland compositor lets no window come to the front.
class SingleInstance {
public:
    enum class Role {
        // This process holds the folder's lock and answers later starts.
        Owner,
        // The lock could not be created at all (an unwritable folder, say): the
        // process runs as it would without a lock, and its records report
        // their own failures.
        Unlocked,
        // The folder is in use; the running window was brought to the front.
        Raised,
        // The folder is in use, but its owner did not answer in time.
        Unanswered,
    };

    // Takes the lock or reaches the folder's owner before it returns, waiting
    // a few seconds at most. Creates the folder if it is missing.
    SingleInstance(const QString& dataDir, DebugLog& log);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Role role() const { return m_role; }
    // From now on, and for a request that came in before, a later start on
    // this folder brings this window to the front: bring(window, the later
    // start's activation token, or empty), bringToFront() by default.
    using Bring = std::function<void(QWindow&, const QString& activationToken)>;
    void raiseOnRequest(QWindow& window, Bring bring = {});

    // The local socket of a data folder: one name for every spelling of the
    // folder's path, a different one for every other folder.
    static QString serverName(const QString& dataDir);

private:
    class Peer;

    bool askOwnerToRaise(int timeoutMs);
    bool takeAbandonedLock();
    void listen();
    void accept();
    void raise(const QString& activationToken);

    DebugLog& m_log;
    QString m_dataDir;
    QString m_name;
    QLockFile m_lock;
    // The listening socket (a Unix-domain stream socket at m_name), or -1.
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_accepting;
    QObject m_peers; // the connections not yet answered are its children
    QWindow* m_window = nullptr;
    Bring m_bring;
    bool m_raisePending = false;
    QString m_pendingToken;
    Role m_role = Role::Unlocked;
};

// Shows the window again if it is minimised (keeping it maximised or full
// screen if it was), puts it above the others and asks for the focus; where
// the window manager refuses the focus, the task bar entry asks for attention.
// A Wayland compositor gives the focus only with an activation token that it
// handed out for the user's action (a click on a notification, a launch):
// activationToken is that token, or empty when there is none.
void bringToFront(QWindow& window, const QString& activationToken = QString());

} // namespace ember
