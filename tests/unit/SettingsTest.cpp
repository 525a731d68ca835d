// Settings from the config file.

#include "Harness.h"

#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

namespace ember::test {
namespace {

TEST(SettingsFile, MissingOrBrokenFilesFallBackToTheDefaultsWithADebugLine) {
    QTemporaryDir dir;
    const Settings defaults;
    for (const QString& path : {dir.filePath("none.ini"), dir.path()}) {
        fake::FakeLog log;
        const Settings s = loadSettings(path, log);
        EXPECT_EQ(s.appWebAddress, defaults.appWebAddress);
        EXPECT_EQ(log.lines.size(), 1) << path.toStdString();
    }
}

TEST(SettingsFile, ValuesOverrideTheDefaultsAndBadIdentifierPairsAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("emberlord.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("appWebAddress=https://grill.example\n"
            "photoWallHost=wall.example\n"
            "adUnitIds=unit-a, unit-b\n"
            "interstitialUnitIds=only-one\n"
            "googleLeaderboardSteaks=CgkSteaks\n"
            "\x01\x02 junk line\n");
    f.close();
    fake::FakeLog log;
    const Settings s = loadSettings(path, log);
    EXPECT_EQ(s.appWebAddress, "https://grill.example");
    EXPECT_EQ(s.photoWallHost, "wall.example");
    EXPECT_EQ(s.adUnitIds, QStringList({"unit-a", "unit-b"}));
    EXPECT_EQ(s.interstitialUnitIds, Settings{}.interstitialUnitIds);
    EXPECT_EQ(s.googleLeaderboardSteaks, "CgkSteaks");
    EXPECT_EQ(log.lines.size(), 1) << log.lines.join(u'\n').toStdString();
}

} // namespace
} // namespace ember::test
