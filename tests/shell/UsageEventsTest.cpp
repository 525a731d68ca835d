// The local usage-event log of the desktop program.

#include "Harness.h"

#include "shell/DesktopPlatform.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace ember::test {
namespace {

// Logs two events through a tracker capped at 200 bytes, parses the file back, then logs enough
// more to push older lines into a second file ending in .1.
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
    // Two newline-terminated lines split into three parts, the last one empty.
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(first["page"].toString(), "App Opened - ()");
    EXPECT_TRUE(first["time"].toString().endsWith('Z'));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object()["page"].toString(), "T-Bone \"Grilled\"");
    // Twenty names of 11 characters make 220 bytes by themselves, more than the cap.
    for (int i = 0; i < 20; ++i)
        tracker.pageView("Photo Taken");
    // The 80 bytes leave room for a line that crosses the cap.
    EXPECT_LE(QFileInfo(path).size(), 200 + 80);
    EXPECT_TRUE(QFileInfo::exists(path + ".1"));
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
} // namespace ember::test
