// Where the app finds its assets: the environment variable, the installed
// tree beside the program, or the source tree the build was made from, each
// only when it holds the board's layout. The places are temporary folders.

#include "shell/AssetsDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ember {
namespace {

// An assets folder at dir with the one file the choice looks for.
void makeAssets(const QString& dir) {
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/layouts")));
    QFile board(dir + QStringLiteral("/layouts/board.json"));
    ASSERT_TRUE(board.open(QIODevice::WriteOnly));
    ASSERT_EQ(board.write("{}"), 2);
}

class AssetsDirTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_tmp.isValid()); }
    QString path(const char* name) const { return m_tmp.filePath(QLatin1String(name)); }
    // A prefix as `cmake --install` lays it out: bin/ and share/emberlord/assets.
    QString installedPrefix() {
        const QString prefix = path("prefix");
        EXPECT_TRUE(QDir().mkpath(prefix + QStringLiteral("/bin")));
        makeAssets(prefix + QStringLiteral("/share/emberlord/assets"));
        return prefix;
    }

    QTemporaryDir m_tmp;
    const QString m_builtIn = QStringLiteral("/nowhere/built-in/assets");
};

TEST_F(AssetsDirTest, TheEnvironmentComesFirstWhenItHoldsTheBoard) {
    makeAssets(path("mine"));
    const QString prefix = installedPrefix();
    EXPECT_EQ(findAssetsDir(path("mine"), prefix + QStringLiteral("/bin"), m_builtIn),
              path("mine"));
}

TEST_F(AssetsDirTest, AnEnvironmentFolderWithoutTheBoardIsPassedOver) {
    const QString prefix = installedPrefix();
    const QString installed = prefix + QStringLiteral("/share/emberlord/assets");
    // Empty, only the layouts folder, and board.json a folder instead of a file.
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    ASSERT_TRUE(QDir().mkpath(path("nolayout/layouts")));
    ASSERT_TRUE(QDir().mkpath(path("folderboard/layouts/board.json")));
    for (const char* name : {"empty", "nolayout", "folderboard", "missing"})
        EXPECT_EQ(findAssetsDir(path(name), prefix + QStringLiteral("/bin"), m_builtIn), installed)
            << name;
}

TEST_F(AssetsDirTest, TheInstalledTreeIsFoundBesideTheProgramAsACleanPath) {
    const QString prefix = installedPrefix();
    const QString found = findAssetsDir(QString(), prefix + QStringLiteral("/bin"), m_builtIn);
    EXPECT_EQ(found, prefix + QStringLiteral("/share/emberlord/assets"));
    EXPECT_FALSE(found.contains(QStringLiteral("..")));
}

TEST_F(AssetsDirTest, TheInstalledTreeIsNotLookedForOutsideItsPrefix) {
    // The program in prefix/bin, the assets one level off.
    ASSERT_TRUE(QDir().mkpath(path("prefix/bin")));
    makeAssets(path("prefix/emberlord/assets"));
    makeAssets(path("share/emberlord/assets"));
    EXPECT_EQ(findAssetsDir(QString(), path("prefix/bin"), m_builtIn), m_builtIn);
}

TEST_F(AssetsDirTest, TheBuildsOwnFolderIsTheLastChoiceEvenWhenItHoldsNothing) {
    ASSERT_TRUE(QDir().mkpath(path("bin")));
    EXPECT_EQ(findAssetsDir(QString(), path("bin"), m_builtIn), m_builtIn);
    EXPECT_EQ(findAssetsDir(path("missing"), QString(), m_builtIn), m_builtIn);
}

TEST_F(AssetsDirTest, ARelativeEnvironmentFolderIsMadeAbsolute) {
    makeAssets(path("mine"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_tmp.path()));
    const QString found = findAssetsDir(QStringLiteral("./mine/"), QString(), m_builtIn);
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(found, path("mine"));
}

// The app's own call: the real environment variable, this program's folder
// (a build folder, with no installed tree beside it) and the source tree.
TEST_F(AssetsDirTest, TheProgramReadsTheEnvironmentVariable) {
    const QByteArray before = qgetenv("EMBER_ASSETS_DIR");
    const bool wasSet = qEnvironmentVariableIsSet("EMBER_ASSETS_DIR");
    makeAssets(path("mine"));
    qputenv("EMBER_ASSETS_DIR", QFile::encodeName(path("mine")));
    const QString chosen = findAssetsDir();
    qputenv("EMBER_ASSETS_DIR", QFile::encodeName(path("empty")));
    const QString passedOver = findAssetsDir();
    if (wasSet)
        qputenv("EMBER_ASSETS_DIR", before);
    else
        qunsetenv("EMBER_ASSETS_DIR");
    EXPECT_EQ(chosen, path("mine"));
    EXPECT_EQ(passedOver, QStringLiteral(EMBER_ASSETS_DIR));
}

} // namespace
} // namespace ember
