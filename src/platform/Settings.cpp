#include "platform/Settings.h"

#include "platform/Services.h"

#include <QFileInfo>
#include <QSettings>

namespace ember {

Settings loadSettings(const QString& path, DebugLog& log) {
    Settings s;
    const QFileInfo info(path);
    if (!info.exists()) {
        log.write(QStringLiteral("config %1 not found; using the built-in settings").arg(path));
        return s;
    }
    if (!info.isFile() || !info.isReadable()) {
        log.write(
            QStringLiteral("config %1 cannot be read; using the built-in settings").arg(path));
        return s;
    }
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError) {
        log.write(QStringLiteral("config %1 is not a valid INI file; using the built-in settings")
                      .arg(path));
        return s;
    }
    auto text = [&](const char* key, QString& into) {
        const QVariant v = ini.value(QLatin1String(key));
        if (v.isValid() && !v.toString().trimmed().isEmpty())
            into = v.toString().trimmed();
    };
    auto pair = [&](const char* key, QStringList& into) {
        const QVariant v = ini.value(QLatin1String(key));
        if (!v.isValid())
            return;
        // QSettings reads "a, b" as a list and "a" as a string.
        QStringList ids = v.toStringList();
        if (ids.size() == 1)
            ids = ids.front().split(u',');
        for (QString& id : ids)
            id = id.trimmed();
        ids.removeAll(QString());
        if (ids.size() == 2)
            into = ids;
        else
            log.write(QStringLiteral("config %1: %2 needs two identifiers; using the built-in ones")
                          .arg(path, QLatin1String(key)));
    };
    text("appWebAddress", s.appWebAddress);
    text("photoWallHost", s.photoWallHost);
    pair("adUnitIds", s.adUnitIds);
    pair("interstitialUnitIds", s.interstitialUnitIds);
    text("googleLeaderboardPoints", s.googleLeaderboardPoints);
    text("googleLeaderboardSteaks", s.googleLeaderboardSteaks);
    text("googleLeaderboardBurgers", s.googleLeaderboardBurgers);
    text("googleLeaderboardChicken", s.googleLeaderboardChicken);
    text("googleLeaderboardPorkChops", s.googleLeaderboardPorkChops);
    text("analyticsAccount", s.analyticsAccount);
    text("analyticsMode", s.analyticsMode);
    return s;
}

} // namespace ember
