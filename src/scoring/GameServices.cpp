// Leaderboards on Game Center (iOS) and Google Play Games services (Android).

#include "app/GrillBoard.h"

namespace ember {

void GrillBoard::signInGameServices() {
    gameCenterAuthenticate();
    if (currentOS == u"Android" && m_googlePlayCreated)
        m_platform.googlePlay.signIn();
}

void GrillBoard::gameCenterAuthenticate() {
    if (m_gameCenterCreated)
        m_platform.gameCenter.authenticateLocalPlayer();
}

void GrillBoard::reportKindCounts(bool onlyAboveZero) {
    const struct {
        double value;
        const char* gameCenterId;
        const QString& googleId;
    } kinds[] = {
        {counts.totalSteaks, "ROZU001", m_settings.googleLeaderboardSteaks},
        {counts.totalBurgers, "BKLB001", m_settings.googleLeaderboardBurgers},
        {counts.totalChicken, "CKLB001", m_settings.googleLeaderboardChicken},
        {counts.totalPorkChops, "PCLB001", m_settings.googleLeaderboardPorkChops},
    };
    if (currentOS == u"iOS" && m_gameCenterCreated)
        for (const auto& k : kinds)
            if (!onlyAboveZero || k.value > 0)
                m_platform.gameCenter.reportScore(QLatin1String(k.gameCenterId), qint64(k.value));
    if (currentOS == u"Android" && m_googlePlayCreated && m_platform.googlePlay.isSignedIn())
        for (const auto& k : kinds)
            if (!onlyAboveZero || k.value > 0)
                m_platform.googlePlay.submitScore(k.googleId, qint64(k.value));
}

void GrillBoard::reportPoints() {
    const qint64 stored = qint64(soTotal->get(QStringLiteral("totalpoints")).value_or(0));
    if (m_gameCenterCreated)
        m_platform.gameCenter.reportScore(QStringLiteral("ELLB001"), stored);
    if (currentOS == u"Android" && m_googlePlayCreated && m_platform.googlePlay.isSignedIn())
        m_platform.googlePlay.submitScore(m_settings.googleLeaderboardPoints, stored);
}

void GrillBoard::showLeaderboard() {
    if (deviceOS.contains(u"iOS") && m_gameCenterCreated)
        m_platform.gameCenter.showLeaderboard(QString());
    if (deviceOS.contains(u"Android") && m_googlePlayCreated && m_platform.googlePlay.isSignedIn())
        m_platform.googlePlay.showAllLeaderboards();
}

} // namespace ember
