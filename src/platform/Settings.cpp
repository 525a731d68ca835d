/*
 * Lays an INI file of settings over the built-in ones. The file's bytes are read under a size
 * limit, split into entries, gathered into a map by key and copied field by field into a Settings
 * that starts out holding the defaults. Each way out returns that object, so the caller gets a
 * full set of values even when the file can't be read, and one call writes at most one log line.
 */
#include "platform/Settings.h"

#include "platform/IniFile.h"
#include "platform/Services.h"

#include <map>

namespace ember {

namespace {

// "value" and value are the same setting, as QSettings wrote them.
QString unquoted(const QString& value) {
    // The size test keeps a lone quote mark, which both starts and ends the text, from being cut
    // to a negative length.
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
        return value.sliced(1, value.size() - 2).trimmed();
    return value;
}

} // namespace

Settings loadSettings(const QString& path, DebugLog& log, bool given) {
    Settings s;
    const SmallFile file = readSmallFile(path);
    if (file.status == SmallFile::Status::Missing) {
        // The usual place holds no file until the user makes one.
        if (given)
            log.write(QStringLiteral("config %1 not found; using the built-in settings").arg(path));
        return s;
    }
    if (file.status != SmallFile::Status::Read) {
        log.write(
            QStringLiteral("config %1 %2; using the built-in settings").arg(path, file.problem));
        return s;
    }
    const IniText text = parseIniText(file.bytes);
    // The settings stand before any section or in [General], where QSettings
    // keeps keys without a group; a later line of the same key wins.
    std::map<QString, QString> values;
    // Keys before any section and keys in [General] share the map, so they overwrite each other in
    // file order.
    for (const IniEntry& e : text.entries)
        if (e.section.isEmpty() || e.section == u"General")
            values[e.key] = unquoted(e.value);

    // Everything wrong with the file goes into one line.
    QStringList problems;
    if (text.skipped > 0)
        problems << QStringLiteral("%1 lines (the first is line %2) are not key=value settings")
                        .arg(text.skipped)
                        .arg(text.firstSkipped);
    // An empty value counts as not given: "analyticsMode=" leaves "AS3" in place and is not
    // reported.
    auto single = [&](const char* key, QString& into) {
        const auto it = values.find(QLatin1String(key));
        if (it != values.end() && !it->second.isEmpty())
            into = it->second;
    };
    auto pair = [&](const char* key, QStringList& into) {
        const auto it = values.find(QLatin1String(key));
        if (it == values.end())
            return;
        QStringList ids = it->second.split(u',');
        for (QString& id : ids)
            id = id.trimmed();
        // Empty parts go before the count: "a, b," passes as two identifiers, while "a", "a,b,c"
        // or an empty value keeps the default pair and is reported.
        ids.removeAll(QString());
        if (ids.size() == 2)
            into = ids;
        else
            problems << QStringLiteral("%1 needs two identifiers").arg(QLatin1String(key));
    };
    single("appWebAddress", s.appWebAddress);
    single("photoWallHost", s.photoWallHost);
    pair("adUnitIds", s.adUnitIds);
    pair("interstitialUnitIds", s.interstitialUnitIds);
    single("googleLeaderboardPoints", s.googleLeaderboardPoints);
    single("googleLeaderboardSteaks", s.googleLeaderboardSteaks);
    single("googleLeaderboardBurgers", s.googleLeaderboardBurgers);
    single("googleLeaderboardChicken", s.googleLeaderboardChicken);
    single("googleLeaderboardPorkChops", s.googleLeaderboardPorkChops);
    single("analyticsAccount", s.analyticsAccount);
    single("analyticsMode", s.analyticsMode);
    single("analyticsEndpoint", s.analyticsEndpoint);
    single("analyticsApiSecret", s.analyticsApiSecret);
    // Both texts go in through one arg call, so a "%2" inside the path is not taken for a
    // placeholder.
    if (!problems.isEmpty())
        log.write(QStringLiteral("config %1: %2; the built-in settings stand in for those")
                      .arg(path, problems.join(QStringLiteral("; "))));
    return s;
}

} // namespace ember
