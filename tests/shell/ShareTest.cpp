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

// Each test hands this one sheet, a 600 by 600 picture with a title and message, to a DesktopShare
// whose folder lies in a temporary directory, then checks the returned sentence against what
// reached the disk and the clipboard. That sentence names only the folder's last two parts, not
// the temporary path before them. The clipboard belongs to the whole process, so what one test
// leaves there is visible to the next.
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
    EXPECT_EQ(share.shareSheet(sheet()), "Saved to Pictures/Emberlord · message copied");
    const QStringList pngs = QDir(dir.filePath("Pictures/Emberlord")).entryList({"*.png"});
    ASSERT_EQ(pngs.size(), 1);
    EXPECT_EQ(QImage(dir.filePath("Pictures/Emberlord/") + pngs[0]).size(), QSize(600, 600));
    // The text file shares the picture's base name; replace() edits in place, so it works on a
    // copy of the const list's entry.
    QFile text(dir.filePath("Pictures/Emberlord/") + QString(pngs[0]).replace(".png", ".txt"));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), "Emberlord Points\n\nI just earned 500 points\n");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "I just earned 500 points");
}

TEST(DesktopShareSheet, AFolderThatCannotBeMadeCopiesThePictureAndSaysSo) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("Pictures"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    fake::FakeLog log;
    DesktopShare share(dir.filePath("Pictures/Emberlord"), log);
    // Without this, an image left by an earlier share could satisfy the size check below.
    QGuiApplication::clipboard()->clear();
    const QString said = share.shareSheet(sheet());
    EXPECT_TRUE(said.startsWith("Could not save to Pictures/Emberlord")) << said.toStdString();
    EXPECT_TRUE(said.endsWith("picture copied instead")) << said.toStdString();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(600, 600));
    EXPECT_EQ(log.lines.size(), 1);
}

} // namespace
} // namespace ember::test
