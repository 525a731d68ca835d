// Settings from the config file.

#include "Harness.h"

#include "platform/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>

namespace ember::test {
namespace {

// Tries two paths that cannot be read as a file: one that does not exist and the folder itself.
// Both must give the defaults and exactly one log line.
TEST(SettingsFile, MissingOrBrokenFilesFallBackToTheDefaultsWithADebugLine) {
    QTemporaryDir dir;
    const Settings defaults;
    for (const QString& path : {dir.filePath("none.ini"), dir.path()}) {
        fake::FakeLog log;
        const Settings s = loadSettings(path, log);
        EXPECT_EQ(s.appWebAddress, defaults.appWebAddress);
        EXPECT_EQ(log.lines.size(), 1) << path.toStdString();
    }
    // At the usual place a missing file is the normal case: not worth a line.
    fake::FakeLog quiet;
    // The last argument false silences the line for a missing file only; the folder below is still
    // reported with the same argument.
    loadSettings(dir.filePath("none.ini"), quiet, false);
    EXPECT_TRUE(quiet.lines.isEmpty());
    fake::FakeLog broken;
    loadSettings(dir.path(), broken, false);
    EXPECT_EQ(broken.lines.size(), 1) << "a folder in its place still is";
}

TEST(SettingsFile, ValuesOverrideTheDefaultsAndBadIdentifierPairsAreRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath("emberlord.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Mixes good lines with a list of one identifier where a pair is needed, a quoted value and a
    // line of junk, to show that one bad entry does not spoil the others.
    f.write("appWebAddress=https://grill.example\n"
            "photoWallHost=wall.example\n"
            "adUnitIds=unit-a, unit-b\n"
            "interstitialUnitIds=only-one\n"
            "googleLeaderboardSteaks=CgkSteaks\n"
            "analyticsApiSecret=\"k3y+/=\"\n"
            "\x01\x02 junk line\n");
    // QFile buffers its writes, so the file has to be closed before loadSettings() opens the same
    // path.
    f.close();
    fake::FakeLog log;
    const Settings s = loadSettings(path, log);
    EXPECT_EQ(s.appWebAddress, "https://grill.example");
    EXPECT_EQ(s.photoWallHost, "wall.example");
    EXPECT_EQ(s.adUnitIds, QStringList({"unit-a", "unit-b"}));
    // A single identifier is refused as a whole and the default pair is kept, rather than being
    // half replaced.
    EXPECT_EQ(s.interstitialUnitIds, Settings{}.interstitialUnitIds);
    EXPECT_EQ(s.googleLeaderboardSteaks, "CgkSteaks");
    // The quotes are dropped, while the equals sign inside the value stays part of it.
    EXPECT_EQ(s.analyticsApiSecret, "k3y+/=");
    EXPECT_EQ(s.analyticsEndpoint, Settings{}.analyticsEndpoint);
    // The refused identifier and the junk share a single line, so a badly damaged file cannot
    // flood the log.
    EXPECT_EQ(log.lines.size(), 1) << log.lines.join(u'\n').toStdString();
}

struct ConfigFile {
    const char* name;
    // A function rather than plain bytes, because one case puts something at the path that is not
    // a regular file.
    std::function<void(const QString& path)> make;
    const char* appWebAddress; // what is read; nullptr: the default
    int logLines;
};

void PrintTo(const ConfigFile& c, std::ostream* os) {
    *os << c.name;
}

// Copies the bytes into the returned function, which runs long after the argument from the table
// has gone. The QFile closes as it goes out of scope, so the content is on disk before it is read.
std::function<void(const QString&)> holding(const QByteArray& bytes) {
    return [bytes](const QString& path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
}

QByteArray garbage(qsizetype size) {
    QByteArray out(size, 0);
    // Gives 7, 138, 13 and so on. As 131 is odd, each run of 256 bytes holds every value once,
    // including NUL and line breaks, and the sequence is the same on every run.
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char((i * 131 + 7) % 256);
    return out;
}

class ConfigFileTest : public ::testing::TestWithParam<ConfigFile> {};

TEST_P(ConfigFileTest, ReadsWhatReadsAsASettingAndSaysInOneLineWhatDoesNot) {
    const ConfigFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("emberlord.ini");
    c.make(path);
    fake::FakeLog log;
    const Settings s = loadSettings(path, log);
    EXPECT_EQ(s.appWebAddress,
              c.appWebAddress ? QString(c.appWebAddress) : Settings{}.appWebAddress);
    // No case sets this key, so it shows that damaged input does not spill into another setting.
    EXPECT_EQ(s.photoWallHost, Settings{}.photoWallHost);
    // ASSERT, because the check below reads the first line and must not run when there is none.
    ASSERT_EQ(log.lines.size(), c.logLines) << qPrintable(log.lines.join(u'\n'));
    if (c.logLines) {
        EXPECT_TRUE(log.lines[0].contains(path)) << qPrintable(log.lines[0]);
    }
}

const char* const kAddress = "https://grill.example";

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigFileTest,
    ::testing::Values(
        ConfigFile{"garbageBytes", holding(garbage(4096)), nullptr, 1},
        ConfigFile{"nulBytes", holding(QByteArray(1000, '\0')), nullptr, 1},
        ConfigFile{"tenMegabytes",
                   holding(QByteArray("appWebAddress=https://grill.example\n").repeated(300000)),
                   nullptr, 1},
        ConfigFile{"garbageBeforeAGoodLine",
                   holding("\xff\xfe\x01\nappWebAddress=https://grill.example\n"), kAddress, 1},
        ConfigFile{"nulInAValue", holding(QByteArray("appWebAddress=https://a\0b\n", 26)), nullptr,
                   1},
        ConfigFile{"byteOrderMark",
                   holding("\xEF\xBB\xBF"
                           "appWebAddress=https://grill.example\n"),
                   kAddress, 0},
        ConfigFile{"quotedInGeneral",
                   holding("[General]\nappWebAddress=\"https://grill.example\"\n"), kAddress, 0},
        ConfigFile{"inAnotherSection", holding("[Other]\nappWebAddress=https://grill.example\n"),
                   nullptr, 0},
        ConfigFile{"fifo",
                   [](const QString& path) {
                       // Opening a pipe for reading normally waits for a writer, and none ever
                       // comes here, so a loader that simply opened the path would hang instead of
                       // failing.
                       ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                   },
                   nullptr, 1}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace ember::test
