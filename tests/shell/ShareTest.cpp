// The desktop's share sheet: the picture and its message saved whole in the
// folder, or, when that cannot be, the picture on the clipboard and the user
// told.

#include "shell/DesktopPlatform.h"

#include "fake/Fakes.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ember::test {
namespace {

// Puts one made-up sheet, a plain 600 by 600 picture with a title and a message, through
// DesktopShare and checks the line it returns against what it left behind. Each share gets its
// folder and log from the test, and the outcome is read from that folder or the clipboard. The
// clipboard belongs to the whole process and one test changes the environment, so clearing,
// sharing and restoring have to keep their order. The last test checks only how a folder is worded
// for the user.
SocialShare::Sheet sheet() {
    QImage picture(600, 600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(0xff, 0x7a, 0x1a));
    return {QStringLiteral("Emberlord Points"), QStringLiteral("I just earned 500 points"), false,
            picture, QPointF(800, 800)};
}

TEST(DesktopShareSheet, SavesThePictureAndMessageWholeAndSaysWhere) {
    QTemporaryDir dir;
    fake::FakeLog log;
    DesktopShare share(dir.filePath("Pictures/Emberlord"), log);
    EXPECT_EQ(share.shareSheet(sheet()),
              "Saved to " + dir.filePath("Pictures/Emberlord") + " · message copied");
    // The file name is not known beforehand, so the picture is found by listing, and the text is
    // expected under the same name with .txt for .png.
    const QStringList pngs = QDir(dir.filePath("Pictures/Emberlord")).entryList({"*.png"});
    ASSERT_EQ(pngs.size(), 1);
    EXPECT_EQ(QImage(dir.filePath("Pictures/Emberlord/") + pngs[0]).size(), QSize(600, 600));
    QFile text(dir.filePath("Pictures/Emberlord/") + QString(pngs[0]).replace(".png", ".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "Emberlord Points\n\nI just earned 500 points\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "I just earned 500 points");
}

TEST(DesktopShareSheet, AFolderThatCannotBeMadeCopiesThePictureAndSaysSo) {
    QTemporaryDir dir;
    // With a plain file in its place, no folder can be made below Pictures, whatever the user's
    // permissions.
    QFile blocker(dir.filePath("Pictures"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    fake::FakeLog log;
    DesktopShare share(dir.filePath("Pictures/Emberlord"), log);
    // Drops what an earlier share left, so the picture found below must come from this one.
    QGuiApplication::clipboard()->clear();
    const QString said = share.shareSheet(sheet());
    EXPECT_TRUE(said.startsWith("Could not save to " + dir.filePath("Pictures/Emberlord")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith("picture copied instead")) << said.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 600));
    EXPECT_EQ(log.lines.size(), 1);
}

// The pictures folder as the user's XDG user-dirs setting names it, and the
// line that says where a share went naming that folder as the user knows it.
TEST(DesktopShareSheet, SavesInTheXdgPicturesFolderAndNamesItAsTheUserKnowsIt) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // Without this variable the settings are looked up in .config below HOME, which is where the
    // test writes them.
    qunsetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(QDir().mkpath(home.filePath(".config")));
    QFile dirs(home.filePath(".config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("# written by xdg-user-dirs-update\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    dirs.close();

    fake::FakeLog log;
    DesktopShare share(sharedPicturesFolder(), log);
    const QString said = share.shareSheet(sheet());
    const QStringList pngs = QDir(home.filePath("Bilder/Emberlord")).entryList({"*.png"});
    // Put back before the checks, which need only the results already collected.
    qputenv("HOME", oldHome);
    // A null array means the variable was not set, unlike one set to nothing.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);

    EXPECT_EQ(said, "Saved to ~/Bilder/Emberlord · message copied");
    EXPECT_EQ(pngs.size(), 1);
    EXPECT_FALSE(QDir(home.filePath("Pictures")).exists());
}

TEST(DesktopShareSheet, AFolderIsNamedFromTheHomeFolderOnlyWhenItLiesInIt) {
    const QString home = QDir::homePath();
    EXPECT_EQ(folderForUser(home + "/Pictures/Emberlord"), "~/Pictures/Emberlord");
    EXPECT_EQ(folderForUser(home + "//Bilder/./Emberlord"), "~/Bilder/Emberlord");
    // Begins with the home folder's characters but lies beside it: for /home/u, /home/u-other must
    // not become ~-other.
    EXPECT_EQ(folderForUser(home + "-other/Emberlord"), home + "-other/Emberlord");
    EXPECT_EQ(folderForUser("/srv/photos/Emberlord"), "/srv/photos/Emberlord");
}

} // namespace
} // namespace ember::test
