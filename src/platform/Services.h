#pragma once

#include <QDateTime>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace ember {

// A line of free text for whoever debugs the app.
class DebugLog {
public:
    virtual ~DebugLog() = default;
    virtual void write(const QString& line) = 0;
};

// Usage events: page views whose page is a fixed event text.
class UsageTracker {
public:
    virtual ~UsageTracker() = default;
    virtual void configure(const QString& account, const QString& mode) = 0;
    // Fire and forget.
    virtual void pageView(const QString& page) = 0;
};

class Browser {
public:
    virtual ~Browser() = default;
    // Opens the address in the system browser; target as in "_blank".
    virtual void open(const QString& url, const QString& target) = 0;
};

// What a cook tells the world outside the window: a side that has run out
// (FLIP, or DONE after the last side), for a cook who has stepped away, and
// whether anything is on the heat, for keeping the screen awake meanwhile.
class CookNotices {
public:
    virtual ~CookNotices() = default;
    // piece: what the position holds, as its caption names it.
    virtual void sideEnded(int position, const QString& piece, bool done) = 0;
    // Told whenever it may have changed; only a change means anything.
    virtual void cookingChanged(bool cooking) = 0;
};

// One cook that ended, as the cook history keeps it.
struct CookRecord {
    struct Piece {
        QString name; // as its caption says: "T-Bone · Medium rare", "Burger · 8 oz"
        double points = 0;
    };
    QDateTime time; // when it ended, in UTC
    std::vector<Piece> pieces;
    double points = 0; // the cook's: its pieces' together
};

// The cooks that ended, kept from one run to the next.
class CookHistory {
public:
    virtual ~CookHistory() = default;
    // The wall clock's time, in UTC (the core reads no wall clock of its own).
    virtual QDateTime now() const = 0;
    // Keeps the cook; a failure is the history's to log.
    virtual void append(const CookRecord& cook) = 0;
    // At most n cooks, the newest first.
    virtual std::vector<CookRecord> recent(int n) = 0;
};

// Apple's Game Center.
class GameCenter {
public:
    virtual ~GameCenter() = default;
    virtual bool isSupported() = 0;
    virtual void create() = 0;
    virtual bool isAvailable() = 0;
    virtual void authenticateLocalPlayer() = 0;
    virtual void reportScore(const QString& leaderboardId, qint64 value) = 0;
    // An empty identifier opens the service's default view.
    virtual void showLeaderboard(const QString& leaderboardId) = 0;
};

// Google Play Games services.
class GooglePlayGames {
public:
    struct Handlers {
        std::function<void()> onSignedIn;
        std::function<void()> onSignInFailed;
        std::function<void()> onSignedOut;
        std::function<void()> onScoreSubmitted;
        std::function<void()> onScoreFailed;
    };
    virtual ~GooglePlayGames() = default;
    virtual bool isSupported() = 0;
    virtual void create() = 0;
    virtual void signIn() = 0;
    virtual bool isSignedIn() = 0;
    virtual void submitScore(const QString& leaderboardId, qint64 value) = 0;
    virtual void showAllLeaderboards() = 0;
    virtual void setHandlers(Handlers handlers) = 0;
};

// The platform's social sharing: the generic share sheet, the composers of
// the social networks and the image share for Instagram.
class SocialShare {
public:
    struct Sheet {
        QString subject;
        QString message;
        bool html = false;
        QImage image;
        QPointF anchor; // where a tablet shows the sheet as a popover
    };
    enum class Network { Facebook, Twitter };
    struct Post {
        QString message;
        QImage image;
        QString link; // empty: none
    };
    virtual ~SocialShare() = default;
    // Whether the platform offers the service at all.
    virtual bool isSupported() = 0;
    virtual void create() = 0;
    virtual bool isShareSheetAvailable() = 0;
    // Shares the picture and the message; what happened, in a few words for
    // the user, where the platform shows nothing itself (empty otherwise).
    virtual QString shareSheet(const Sheet& sheet) = 0;
    virtual bool isNetworkAvailable(Network network) = 0;
    // Opens the network's composer; finished tells, later, whether the user
    // posted (true) or cancelled.
    virtual void compose(Network network, const Post& post,
                         std::function<void(bool posted)> finished) = 0;
    // Hands the picture to Instagram with its texts; false when Instagram
    // cannot take it here.
    virtual bool shareToInstagram(const QImage& image, const QString& first, const QString& second,
                                  const QString& third) = 0;
};

// The interstitial advertisement network.
class AdNetwork {
public:
    struct Handlers {
        std::function<void()> onFailedReceiveAd;
        std::function<void()> onReceiveAd;
        std::function<void()> onScreenPresented;
        std::function<void()> onScreenDismissed;
        std::function<void()> onLeaveApplication;
    };
    virtual ~AdNetwork() = default;
    virtual bool isSupported() = 0;
    virtual void init(const QStringList& adUnitIds) = 0;
    virtual void setHandlers(Handlers handlers) = 0;
    // False when the network refuses the request at once (an earlier
    // advertisement is still loading or showing, or there is no network).
    virtual bool requestInterstitial(const QStringList& unitIds, bool showWhenLoaded) = 0;
};

} // namespace ember
