// The stored data on a real full file system: a tmpfs of a few pages that each
// test mounts, fills, and frees again. A full disk must never cost a stored
// record, and never leave half a usage event behind.

#include "BoardOnDisk.h"
#include "MountNamespace.h"

#include "shell/AtomicFile.h"
#include "shell/DesktopPlatform.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace ember::test {
namespace {

const QString kNoSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));

// As a string, so that a failure shows the text rather than its bytes.
std::string readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// A tmpfs mounted on a temporary folder for as long as the object lives.
class SmallTmpfs {
public:
    static constexpr int kPage = 4096;

    explicit SmallTmpfs(int pages) {
        const QByteArray options = "size=" + QByteArray::number(pages * kPage / 1024) + "k";
        if (::mount("tmpfs", target().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            const int error = errno;
            m_denied = error == EPERM;
            m_error = QStringLiteral("cannot mount a tmpfs on %1: %2")
                          .arg(m_dir.path(), QString::fromLocal8Bit(std::strerror(error)));
            return;
        }
        m_mounted = true;
    }
    ~SmallTmpfs() {
        // A file still open on it (a failed test's) must not keep it mounted.
        if (m_mounted && ::umount2(target().constData(), 0) != 0)
            ::umount2(target().constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    QString path() const { return m_dir.path(); }
    QString error() const { return m_error; }
    bool denied() const { return m_denied; }

    // Takes every free page but pagesLeft, so that a write needing more pages
    // fails with ENOSPC; what is left besides is the unused end of each
    // file's last page.
    void fill(int pagesLeft = 0) {
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(),
                              O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const QByteArray page(kPage, 'f');
        ssize_t n = 0;
        for (int i = 0; i < 100000 && (n = ::write(fd, page.constData(), kPage)) == kPage; ++i) {
        }
        const int error = errno;
        const off_t end = ::lseek(fd, 0, SEEK_END);
        const int truncated = ::ftruncate(fd, std::max<off_t>(0, end - off_t(pagesLeft) * kPage));
        ::close(fd);
        ASSERT_EQ(n, -1) << "the disk did not fill up";
        ASSERT_EQ(error, ENOSPC) << std::strerror(error);
        ASSERT_EQ(truncated, 0) << std::strerror(errno);
    }
    void makeRoom() { ASSERT_TRUE(QFile::remove(fillerPath())); }
    QString fillerPath() const { return m_dir.filePath(QStringLiteral("filler")); }

private:
    QByteArray target() const { return QFile::encodeName(m_dir.path()); }

    QTemporaryDir m_dir;
    bool m_mounted = false;
    bool m_denied = false;
    QString m_error;
};

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_noMountNamespace.isEmpty())
            GTEST_SKIP() << "skipped: " << qPrintable(g_noMountNamespace);
        disk = std::make_unique<SmallTmpfs>(64);
        if (disk->denied())
            GTEST_SKIP() << "skipped: " << qPrintable(disk->error())
                         << " (mounting needs root or CAP_SYS_ADMIN)";
        ASSERT_TRUE(disk->error().isEmpty()) << qPrintable(disk->error());
    }
    // Unmounted in the fixture's destructor, which runs after a failed
    // assertion too.
    std::unique_ptr<SmallTmpfs> disk;
};

TEST_F(FullDisk, SavingTheRecordsKeepsTheStoredOnesWholeAndStoresTheNewOnesOnceThereIsRoom) {
    const QString data = disk->path() + QStringLiteral("/Emberlord");
    const QString points = data + QStringLiteral("/HighScoreData.ini");
    const QString meat = data + QStringLiteral("/MeatData.ini");
    {
        BoardOnDisk earlier(data);
        earlier.board.scoring().addPoints(500);
        earlier.board.scoring().counts[u"steaks"] = 1;
        earlier.board.scoring().saveMeat();
    }
    const std::string storedPoints = readFile(points);
    const std::string storedMeat = readFile(meat);
    ASSERT_EQ(storedPoints, "[HighScoreData]\ntotalpoints=500\n");
    ASSERT_NE(storedMeat.find("\nsteaks=1\n"), std::string::npos);

    ASSERT_NO_FATAL_FAILURE(disk->fill());
    BoardOnDisk app(data);
    const QStringList& log = app.fakes.log.lines;
    const qsizetype atStart = log.size();
    // A burger is done (its points are saved at once) and the cook ends.
    app.board.scoring().addPoints(100);
    app.board.scoring().counts[u"burgers"] = 1;
    app.board.scoring().saveMeat();
    EXPECT_EQ(readFile(points), storedPoints);
    EXPECT_EQ(readFile(meat), storedMeat);
    ASSERT_EQ(log.size(), atStart + 2) << qPrintable(log.join(u'\n'));
    for (const QString& line : log.mid(atStart))
        EXPECT_TRUE(line.contains(kNoSpace)) << qPrintable(line);
    EXPECT_TRUE(log[atStart].contains(QStringLiteral("HighScoreData")));
    EXPECT_TRUE(log[atStart + 1].contains(QStringLiteral("MeatData")));
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden),
              QStringList({"HighScoreData.ini", "MeatData.ini"}))
        << "no temporary file is left on the full disk";
    {
        BoardOnDisk restarted(data);
        EXPECT_EQ(restarted.board.element(u"myPoints").text(), "500");
    }

    ASSERT_NO_FATAL_FAILURE(disk->makeRoom());
    app.board.scoring().addPoints(100);
    app.board.scoring().saveMeat();
    EXPECT_EQ(readFile(points), "[HighScoreData]\ntotalpoints=700\n");
    EXPECT_EQ(log.size(), atStart + 2);
    BoardOnDisk restarted(data);
    EXPECT_EQ(restarted.board.element(u"myPoints").text(), "700");
    EXPECT_EQ(restarted.board.scoring().counts[u"steaks"], 1);
    EXPECT_EQ(restarted.board.scoring().counts[u"burgers"], 1);
}

TEST_F(FullDisk, AUsageEventThatDoesNotFitIsLeftOutWholeAndLoggedOnce) {
    const QString path = disk->path() + QStringLiteral("/usage-events.jsonl");
    fake::FakeLog log;
    LocalUsageTracker tracker(path, log);
    tracker.pageView(QStringLiteral("App Opened - ()"));
    // A padding line ends the file 24 bytes short of a page: the next event
    // fits there only in part.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        const qint64 padding = SmallTmpfs::kPage - 24 - f.size();
        const QByteArray open = "{\"pad\":\"", close = "\"}\n";
        f.write(open + QByteArray(padding - open.size() - close.size(), 'x') + close);
    }
    ASSERT_NO_FATAL_FAILURE(disk->fill());
    const std::string before = readFile(path);
    for (int i = 0; i < 3; ++i)
        tracker.pageView(QStringLiteral("Steak Grilled"));
    EXPECT_EQ(readFile(path), before) << "not even a part of an event is left";
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(kNoSpace)) << qPrintable(log.lines[0]);

    ASSERT_NO_FATAL_FAILURE(disk->makeRoom());
    tracker.pageView(QStringLiteral("Burger Grilled"));
    const QByteArray after = QByteArray::fromStdString(readFile(path));
    ASSERT_TRUE(after.endsWith('\n'));
    const QList<QByteArray> lines = after.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 3);
    for (const QByteArray& line : lines)
        EXPECT_TRUE(QJsonDocument::fromJson(line).isObject()) << line.left(80).constData();
    EXPECT_EQ(QJsonDocument::fromJson(lines[2]).object()["page"].toString(), "Burger Grilled");
    EXPECT_EQ(log.lines.size(), 1);
}

TEST_F(FullDisk, AnAtomicWriteThatDoesNotFitLeavesTheOldFileAndSaysWhy) {
    // The scene dump is written this way. It spans five pages and two are
    // free, so the write fails part of the way through.
    const QString path = disk->path() + QStringLiteral("/scene.json");
    ASSERT_EQ(writeFileAtomically(path, "{\"old\": true}\n"), QString());
    ASSERT_NO_FATAL_FAILURE(disk->fill(2));
    const QString error = writeFileAtomically(path, QByteArray(5 * SmallTmpfs::kPage, 'n'));
    EXPECT_TRUE(error.contains(kNoSpace)) << qPrintable(error);
    EXPECT_EQ(readFile(path), "{\"old\": true}\n");
    EXPECT_EQ(QDir(disk->path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"filler", "scene.json"}));

    ASSERT_NO_FATAL_FAILURE(disk->makeRoom());
    EXPECT_EQ(writeFileAtomically(path, QByteArray(5 * SmallTmpfs::kPage, 'n')), QString());
    EXPECT_TRUE(readFile(path) == std::string(5 * SmallTmpfs::kPage, 'n'));
}

} // namespace
} // namespace ember::test
