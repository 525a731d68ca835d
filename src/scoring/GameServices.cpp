// Leaderboards on Game Center (iOS) and Google Play Games services (Android).

#include "scoring/Scoring.h"

namespace ember {

// Sets the two created flags that the other methods here test, so until it has run, sign-in and
// reports do nothing. Google Play is asked first and on every system; Game Center is reached on
// iOS only.
void Scoring::createGameServices() {
    if (m_platform.googlePlay.isSupported()) {
        m_platform.googlePlay.create();
        m_googlePlayCreated = true;
    }
    if (m_device.currentOS != u"iOS")
        return;
    if (!m_platform.gameCenter.isSupported()) {
        m_platform.log.write(QStringLiteral("Game Center is not supported on this device"));
        return;
    }
    m_platform.gameCenter.create();
    // Set before availability is checked: an unavailable Game Center is only logged, and still
    // gets the sign-in and the scores.
    m_gameCenterCreated = true;
    if (!m_platform.gameCenter.isAvailable())
        m_platform.log.write(QStringLiteral("Game Center is not available on this device"));
}

void Scoring::signInGameServices() {
    gameCenterAuthenticate();
    if (m_device.currentOS == u"Android" && m_googlePlayCreated)
        m_platform.googlePlay.signIn();
}

void Scoring::gameCenterAuthenticate() {
    if (m_gameCenterCreated)
        m_platform.gameCenter.authenticateLocalPlayer();
}

// loadMeat passes false, so zeros are sent too; saveMeat passes true, so they are left out. With
// 12 steaks and nothing else, the first sends 12, 0, 0, 0 and the second only the 12.
void Scoring::reportKindCounts(bool onlyAboveZero) {
    const struct {
        double value;
        const char* gameCenterId;
        const QString& googleId;
    } kinds[] = {
        {counts.kind(MeatKind::Steak), "ROZU001", m_settings.googleLeaderboardSteaks},
        {counts.kind(MeatKind::Burger), "BKLB001", m_settings.googleLeaderboardBurgers},
        {counts.kind(MeatKind::Chicken), "CKLB001", m_settings.googleLeaderboardChicken},
        {counts.kind(MeatKind::PorkChop), "PCLB001", m_settings.googleLeaderboardPorkChops},
    };
    if (m_device.currentOS == u"iOS" && m_gameCenterCreated)
        for (const auto& k : kinds)
            if (!onlyAboveZero || k.value > 0)
                m_platform.gameCenter.reportScore(QLatin1String(k.gameCenterId), qint64(k.value));
    if (m_device.currentOS == u"Android" && m_googlePlayCreated &&
        m_platform.googlePlay.isSignedIn())
        for (const auto& k : kinds)
            if (!onlyAboveZero || k.value > 0)
                m_platform.googlePlay.submitScore(k.googleId, qint64(k.value));
}

void Scoring::reportPoints() {
    // Reads the record, not totalPoints, so the total must have been set there first; openRecords
    // must have run, or totalRecord is still null. An absent total is reported as 0.
    const qint64 stored = qint64(totalRecord->get(QStringLiteral("totalpoints")).value_or(0));
    // Needs no system check, as the flag is set on iOS only.
    if (m_gameCenterCreated)
        m_platform.gameCenter.reportScore(QStringLiteral("ELLB001"), stored);
    if (m_device.currentOS == u"Android" && m_googlePlayCreated &&
        m_platform.googlePlay.isSignedIn())
        m_platform.googlePlay.submitScore(m_settings.googleLeaderboardPoints, stored);
}

void Scoring::showLeaderboard() {
    // The app's own scores are shown only when neither service was created, and only if the board
    // has set the callback.
    if (!m_gameCenterCreated && !m_googlePlayCreated) {
        if (showLocalScores)
            showLocalScores();
        return;
    }
    if (m_device.deviceOS.contains(u"iOS") && m_gameCenterCreated)
        m_platform.gameCenter.showLeaderboard(QString());
    if (m_device.deviceOS.contains(u"Android") && m_googlePlayCreated &&
        m_platform.googlePlay.isSignedIn())
        m_platform.googlePlay.showAllLeaderboards();
}

} // namespace ember
