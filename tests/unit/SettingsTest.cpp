// Settings from the config file, and the local usage-event log.

#include "Harness.h"

#include "shell/DesktopPlatform.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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

TEST(LocalUsageEvents, EachEventIsOneJsonLineAndTheFileIsCapped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/usage-events.jsonl");
    fake::FakeLog log;
    LocalUsageTracker tracker(path, log, 200);
    tracker.pageView("App Opened - ()");
    tracker.pageView("T-Bone \"Grilled\"");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first["page"].toString(), "App Opened - ()");
    EXPECT_TRUE(first["time"].toString().endsWith('Z'));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object()["page"].toString(), "T-Bone \"Grilled\"");
    for (int i = 0; i < 20; ++i)
        tracker.pageView("Photo Taken");
    EXPECT_LE(QFileInfo(path).size(), 200 + 80);
    EXPECT_TRUE(QFileInfo::exists(path + ".1"));
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
} // namespace ember::test
