#pragma once

#include <QString>
#include <QStringList>

namespace ember {

class DebugLog;

// Values the app is configured with, not built from its own logic.
struct Settings {
    QString appWebAddress = QStringLiteral("https://www.emberlord.app");
    // Empty: no photo wall until one is configured (host[:port], e.g.
    // 127.0.0.1:8080 for emberlord-wall run locally).
    QString photoWallHost;
    QStringList adUnitIds = {QStringLiteral("ca-app-pub-0000000000000000/1000000001"),
                             QStringLiteral("ca-app-pub-0000000000000000/1000000002")};
    QStringList interstitialUnitIds = {QStringLiteral("ca-app-pub-0000000000000000/2000000001"),
                                       QStringLiteral("ca-app-pub-0000000000000000/2000000002")};
    QString googleLeaderboardPoints = QStringLiteral("CgkI_emberlord_points");
    QString googleLeaderboardSteaks = QStringLiteral("CgkI_emberlord_steaks");
    QString googleLeaderboardBurgers = QStringLiteral("CgkI_emberlord_burgers");
    QString googleLeaderboardChicken = QStringLiteral("CgkI_emberlord_chicken");
    QString googleLeaderboardPorkChops = QStringLiteral("CgkI_emberlord_porkchops");
    // Empty: usage events stay on the device (see UsageTracker implementations).
    QString analyticsAccount;
    QString analyticsMode = QStringLiteral("AS3");
    // GA4's Measurement Protocol: page views go there only when both the
    // account (the measurement id) and the API secret are set.
    QString analyticsEndpoint = QStringLiteral("https://www.google-analytics.com/mp/collect");
    QString analyticsApiSecret;
};

// Reads an INI file of settings over the built-in defaults. A missing file,
// or one that is not a regular file of at most kIniFileLimit bytes, leaves
// the defaults. Otherwise every readable setting is taken, and the lines that
// are not settings and the values that are broken keep the defaults. Either
// way whatever was wrong is written to the log in one line.
// A missing file is worth a line only when it was given (--config), not at
// the usual place.
Settings loadSettings(const QString& path, DebugLog& log, bool given = true);

} // namespace ember
