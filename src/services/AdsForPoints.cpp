/*
 * Slides in an offer of points for an advertisement and pays them once the advertisement is
 * closed. A yes marks the bonus as owed and requests the advertisement; the network's dismissal
 * handler, installed by init, then pays it. Without init that handler is never set, and a yes
 * earns nothing through it.
 */
#include "services/AdsForPoints.h"

#include "engine/Tween.h"

namespace ember {

namespace {
constexpr double kSlide = 0.6;
// Y grows downwards, so this lies 110 units above the panel's shown position of 0.
constexpr double kAway = -110;
} // namespace

AdsForPoints::AdsForPoints(Node& node, Tweener& tweener, AdNetwork& network, DebugLog& log,
                           AppActions& app, const DeviceInfo& device, const Settings& settings)
    : Overlay(node), m_tweener(tweener), m_network(network), m_log(log), m_app(app),
      m_device(device), m_settings(settings) {
    // Both buttons act on any release over them.
    element(u"yesBTN").attach(PointerEventType::Release, QStringLiteral("fl_yes"),
                              [this](const PointerEvent&) {
                                  removeAdsForPoints();
                                  // Set before the request, so that a dismissal reported at any
                                  // time after it finds the bonus owed.
                                  eligibleForAdPoints = true;
                                  showInterstitialAd();
                                  m_app.sendEvent(QStringLiteral("Watched Ad for Points"));
                              });
    element(u"noBTN").attach(PointerEventType::Release, QStringLiteral("fl_no"),
                             [this](const PointerEvent&) {
                                 removeAdsForPoints();
                                 m_app.sendEvent(QStringLiteral("Declined to Watch Ad for Points"));
                             });
}

void AdsForPoints::showInterstitialAd() {
    // The board goes on meanwhile; the advertisement covers it when it comes.
    if (!m_network.requestInterstitial(m_settings.interstitialUnitIds, true))
        m_log.write(QStringLiteral("ads: the advertisement request was refused"));
}

void AdsForPoints::onScreenDismissed() {
    // A dismissal with no yes before it pays nothing.
    if (!eligibleForAdPoints)
        return;
    // Cleared before the points are given, so a repeated dismissal cannot pay twice.
    eligibleForAdPoints = false;
    m_app.earnPoints(kBonusPoints);
    m_app.sendEvent(QStringLiteral("Ad Bonus Points Awarded (") + m_device.currentOS + u')');
}

// Unlike rearm(), this also forgets a bonus still owed.
void AdsForPoints::startAfresh() {
    adForPointsSeen = false;
    eligibleForAdPoints = false;
}

bool AdsForPoints::init(const QStringList& adUnitIds) {
    if (!m_network.isSupported())
        return false;
    m_network.init(adUnitIds);
    // The handlers hold this object's address, so it must live as long as the network may call
    // them.
    m_network.setHandlers({
        [this] { m_log.write(QStringLiteral("ads: no advertisement could be had")); },
        [this] { m_log.write(QStringLiteral("ads: an advertisement arrived")); },
        [this] { m_app.sendEvent(QStringLiteral("AdMob Shown (") + m_device.currentOS + u')'); },
        [this] { onScreenDismissed(); },
        [this] {
            m_log.write(QStringLiteral("ads: the user left the app through an advertisement"));
        },
    });
    return true;
}

void AdsForPoints::showAdsForPoints() {
    if (adForPointsSeen) {
        m_log.write(QStringLiteral("ads: the offer was made in this cook already"));
        return;
    }
    // Set when the offer is made, not when it is answered, so a no or no reply uses up the cook's
    // offer too.
    adForPointsSeen = true;
    m_tweener.to(m_node, {{{Prop::Y, 0}}, kSlide, Ease::OutExpo, 0, {}});
}

// Moves the panel only; the owed bonus is untouched, which lets the yes button close the panel
// before the advertisement comes.
void AdsForPoints::removeAdsForPoints() {
    m_tweener.to(m_node, {{{Prop::Y, kAway}}, kSlide, Ease::OutExpo, 0, {}});
}

} // namespace ember
