// The desktop's cook history: JSON lines in the data folder, appended whole,
// read back past damaged lines, rotated at its cap.

#include "Harness.h"

#include "shell/CookHistoryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace ember::test {
namespace {

// Each test works on real files in its own temporary folder and checks both what recent() returns
// and the bytes left on disk. cook() builds records whose total is the key by which points() tells
// them apart, while contents() and addBytes() read and damage the file without going through
// CookHistoryFile. Expected lines mostly come from CookHistoryFile::lineOf, so a change of the
// line format reaches both sides of those comparisons. ShortWrites replaces the write call to
// break an append partway, and the fake log shows whether a problem was reported and how often.
CookRecord cook(double firstPoints, int pieces = 1, qint64 minute = 0) {
    CookRecord c;
    c.time = QDateTime(QDate(2024, 6, 1), QTime(18, 30), Qt::UTC).addSecs(60 * minute);
    for (int k = 0; k < pieces; ++k) {
        // Only the first piece takes firstPoints and each further one adds 100: cook(500, 3) has
        // pieces of 500, 100 and 100, 700 in total.
        const double points = k == 0 ? firstPoints : 100;
        c.pieces.push_back(
            {k == 0 ? QStringLiteral("T-Bone · Medium Rare") : QStringLiteral("Burger · 8 oz"),
             points});
        c.points += points;
    }
    return c;
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void addBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT_TRUE returns from this helper only: the test is marked as failed but runs
    // on.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
}

// The points of each cook, newest first: what tells one cook from another here.
std::vector<double> points(const std::vector<CookRecord>& cooks) {
    std::vector<double> out;
    for (const CookRecord& c : cooks)
        out.push_back(c.points);
    return out;
}

class CookHistoryFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir, which its initialiser uses. No test creates the "data" folder, so the
    // first append has to.
    QString path = dir.filePath("data/cook-history.jsonl");
    fake::FakeLog log;
};

TEST_F(CookHistoryFileTest, ACookOfThreePiecesIsOneLineWithAllThreeAndReadsBackTheSame) {
    CookHistoryFile history(path, log);
    CookRecord three = cook(500, 3, 7);
    // A time stored in whole seconds would lose these 250 ms and fail the comparison below.
    three.time = three.time.addMSecs(250);
    history.append(three);
    const QByteArray text = contents(path);
    EXPECT_EQ(text.count('\n'), 1);
    EXPECT_TRUE(text.endsWith('\n'));
    EXPECT_EQ(text.count("\"piece\""), 3);

    // A second object does the reading, so the cooks must come from the disk and not from anything
    // the first one holds.
    const std::vector<CookRecord> back = CookHistoryFile(path, log).recent(50);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].time, three.time);
    // QDateTime compares instants, so the same moment in local time would pass the check above;
    // the Z shows that it came back as UTC.
    EXPECT_TRUE(back[0].time.toString(Qt::ISODate).endsWith(u'Z')) << "in UTC";
    EXPECT_EQ(back[0].points, 700);
    ASSERT_EQ(back[0].pieces.size(), 3u);
    EXPECT_EQ(back[0].pieces[0].name, "T-Bone · Medium Rare");
    EXPECT_EQ(back[0].pieces[0].points, 500);
    EXPECT_EQ(back[0].pieces[2].name, "Burger · 8 oz");
    EXPECT_TRUE(log.lines.isEmpty());
}

// The file is exactly the cooks' lines one after another, however many runs
// appended them: no blank line between two cooks, none at the end.
TEST_F(CookHistoryFileTest, SeveralCooksAreTheirLinesBackToBackAndNothingElse) {
    QByteArray expected;
    for (int run = 0; run < 2; ++run) {
        CookHistoryFile history(path, log);
        for (int k = 0; k < 3; ++k) {
            // The numbers run on across both runs: run 1 with k 2 gives cook(600, 3, 5), so no two
            // lines are alike.
            const CookRecord c = cook(100 * (3 * run + k + 1), k + 1, 3 * run + k);
            history.append(c);
            expected += CookHistoryFile::lineOf(c);
        }
    }
    EXPECT_EQ(contents(path).toStdString(), expected.toStdString());
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(CookHistoryFileTest, ALineCutShortByAKillIsSkippedAndTheNextCookIsStillKept) {
    CookHistoryFile(path, log).append(cook(100));
    // The process was killed in the middle of its append.
    const QByteArray line = CookHistoryFile::lineOf(cook(200));
    // Half a line has no newline. Unless the next append starts a new line first, its cook is
    // glued to this half and lost with it.
    addBytes(path, line.left(line.size() / 2));
    // The next run keeps its cook and reads both whole ones.
    CookHistoryFile next(path, log);
    next.append(cook(300));
    EXPECT_EQ(points(next.recent(50)), (std::vector<double>{300, 100}));
    const QList<QByteArray> lines = contents(path).split('\n');
    // Four parts: cook 100, the damaged half, cook 300, and the empty part that split() gives
    // after the last newline.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], line.left(line.size() / 2)) << "the damaged line stays as it was";
    EXPECT_EQ(lines[2] + '\n', CookHistoryFile::lineOf(cook(300)));
    EXPECT_EQ(log.lines.size(), 1) << log.lines.join('\n').toStdString();
}

TEST_F(CookHistoryFileTest, ADamagedLineInTheMiddleIsSkippedAndTheRestRead) {
    const QByteArray good = CookHistoryFile::lineOf(cook(400));
    // Six of these are valid JSON and wrong only in shape or value, such as points as text or
    // below zero, so checking the syntax alone would not reject them.
    const char* damages[] = {
        "not json at all\n",
        "{\"time\":\"2024-06-01T18:30:00.000Z\",\"points\":100,\"pieces\":[{\"piece\":\"Burg\n",
        "{\"time\":\"yesterday\",\"points\":100,\"pieces\":[]}\n",
        "{\"time\":\"2024-06-01T18:30:00.000Z\",\"points\":\"100\",\"pieces\":[]}\n",
        "{\"time\":\"2024-06-01T18:30:00.000Z\",\"points\":-5,\"pieces\":[]}\n",
        "{\"time\":\"2024-06-01T18:30:00.000Z\",\"points\":100,\"pieces\":[{\"points\":100}]}\n",
        "{\"time\":\"2024-06-01T18:30:00.000Z\",\"points\":100,\"pieces\":{}}\n",
        "[1, 2, 3]\n",
        "\xff\xfe{\"time\"\n",
    };
    for (const char* damage : damages) {
        SCOPED_TRACE(damage);
        // Each damage starts from a fresh file; otherwise the cooks of the case before would show
        // up in recent().
        QFile::remove(path);
        CookHistoryFile history(path, log);
        history.append(cook(100));
        addBytes(path, QByteArray(damage));
        addBytes(path, QByteArray(64, '\0') + '\n'); // what a crash can leave on some file systems
        history.append(cook(300));
        const QByteArray before = contents(path);
        EXPECT_EQ(points(history.recent(50)), (std::vector<double>{300, 100}));
        EXPECT_EQ(contents(path), before) << "reading changes nothing";
    }
    // The undamaged counterpart: a whole line parses once its newline is taken off.
    EXPECT_TRUE(CookHistoryFile::parseLine(good.chopped(1)).has_value());
}

TEST_F(CookHistoryFileTest, PastItsCapTheFileMovesAsideAndTheLast50StayReadable) {
    // A cap of about seventy cooks, so that the older file always holds more
    // than fifty.
    const qint64 cap = 70 * CookHistoryFile::lineOf(cook(1000)).size();
    CookHistoryFile history(path, log, cap);
    std::vector<double> all;
    // At about seventy cooks a file, 240 cooks pass the cap three times, so a move also happens
    // when an older file is already there.
    for (int k = 1000; k < 1240; ++k) {
        history.append(cook(k));
        all.insert(all.begin(), k);
        const std::vector<double> expected(all.begin(),
                                           all.begin() + std::min<size_t>(50, all.size()));
        // Checked after each append, so also just after a move, when most of the fifty have to
        // come from the older file.
        ASSERT_EQ(points(history.recent(50)), expected) << "after cook " << k;
        // The slack of one line leaves room for the cook that carries the file past its cap.
        ASSERT_LE(QFileInfo(path).size(), cap + CookHistoryFile::lineOf(cook(k)).size());
    }
    EXPECT_TRUE(QFileInfo::exists(path + ".1"));
    // A later move replaces the one older file, which bounds the history at about two caps on
    // disk.
    EXPECT_FALSE(QFileInfo::exists(path + ".2"));
    EXPECT_LE(QFileInfo(path + ".1").size(), cap + CookHistoryFile::lineOf(cook(1000)).size());
    EXPECT_EQ(history.recent(5).size(), 5u);
    EXPECT_TRUE(log.lines.isEmpty());
}

// A file system that takes half of the line and then fails.
class ShortWrites final : public FileCalls {
public:
    // How many appends are still to fail. While it is above zero, each request over 8 bytes is
    // half written, and one of 8 or fewer fails and counts it down. A caller that retries the rest
    // of 100 bytes gets 50, 25, 12 and 6 written, then an error on the last 7.
    int failures = 0;
    ssize_t write(int fd, const void* data, size_t size) override {
        if (failures == 0)
            return FileCalls::write(fd, data, size);
        if (size > 8) {
            return FileCalls::write(fd, data, size / 2);
        }
        --failures;
        errno = ENOSPC;
        return -1;
    }
};

TEST_F(CookHistoryFileTest, AFailedAppendLeavesNoTornLineAndIsLoggedOnceARun) {
    // Declared before history, which goes on using it, so that it outlives history and the test
    // can change failures between appends.
    ShortWrites calls;
    CookHistoryFile history(path, log, CookHistoryFile::kDefaultCap, calls);
    history.append(cook(100));
    const QByteArray before = contents(path);
    // One failure each for cooks 200 and 300; cook 400 then goes through. The two lost cooks are
    // not written later.
    calls.failures = 2;
    history.append(cook(200));
    EXPECT_EQ(contents(path), before) << "the bytes written are cut off again";
    history.append(cook(300));
    EXPECT_EQ(contents(path), before);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(path)) << log.lines[0].toStdString();
    history.append(cook(400));
    EXPECT_EQ(points(history.recent(50)), (std::vector<double>{400, 100}));
    calls.failures = 1;
    history.append(cook(500));
    EXPECT_EQ(log.lines.size(), 2) << "a new run of failures is logged again";
}

} // namespace
} // namespace ember::test
