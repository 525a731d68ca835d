#pragma once

#include "platform/Platform.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

class Tweener;

// The once-per-cook offer of bonus points for watching an advertisement.
class AdsForPoints final : public Overlay {
public:
    static constexpr double kBonusPoints = 100;

    AdsForPoints(Node& node, Tweener& tweener, AdNetwork& network, DebugLog& log, AppActions& app,
                 const DeviceInfo& device, const Settings& settings);

    bool adForPointsSeen = false;     // the offer was made in this cook
    bool eligibleForAdPoints = false; // the user said yes; the bonus is owed

    void startAfresh();
    // Sets the network up with its handlers; false where it is not supported.
    bool init(const QStringList& adUnitIds);
    // Makes the offer once per cook.
    void showAdsForPoints();
    void removeAdsForPoints();
    void showInterstitialAd();
    // An advertisement screen was closed: the bonus, once, after a yes.
    void onScreenDismissed();
    // A cook has ended: the next one makes the offer again.
    void rearm() { adForPointsSeen = false; }

private:
    Tweener& m_tweener;
    AdNetwork& m_network;
    DebugLog& m_log;
    AppActions& m_app;
    const DeviceInfo& m_device;
    const Settings& m_settings;
};

} // namespace ember
