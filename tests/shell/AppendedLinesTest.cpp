// The one writer of the files that grow a line at a time (usage events, cook
// history): whole lines whatever the file system does, a torn last line left
// as it is, the move aside at the cap, and syncing where asked.

#include "Harness.h"

#include "shell/AppendedLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <deque>

namespace ember::test {
namespace {

// What the next write(2) does.
enum class Fault { None, Half, Interrupted, NoSpace, Nothing };

// The real calls, but each write does what the next fault says, a move aside
// can be made to fail, and syncs are counted.
class FaultyCalls final : public FileCalls {
public:
    // Used up from the front, one for each write call; with the queue empty, writes go through. A
    // test lists only the calls that go wrong, and an empty queue afterwards shows that the code
    // met them all.
    std::deque<Fault> faults;
    // Unlike a fault, this is not used up: it fails every move until a test sets it back to 0.
    int renameError = 0;
    int dataSyncs = 0;
    int folderSyncs = 0;

    ssize_t write(int fd, const void* data, size_t size) override {
        const Fault fault = faults.empty() ? Fault::None : faults.front();
        if (!faults.empty())
            faults.pop_front();
        switch (fault) {
        case Fault::None:
            return FileCalls::write(fd, data, size);
        case Fault::Half:
            // At least one byte, since half of a one-byte rest would be 0 and turn into the case
            // of a write that takes nothing. Of the 37-byte line in the first test this writes 18;
            // asked again for the other 19, it writes 9.
            return FileCalls::write(fd, data, std::max<size_t>(1, size / 2));
        case Fault::Interrupted:
            errno = EINTR;
            return -1;
        case Fault::NoSpace:
            errno = ENOSPC;
            return -1;
        case Fault::Nothing:
            // No errno goes with a return of 0, so the code under test has to name a reason
            // itself; the first test expects EIO.
            return 0;
        }
        return -1;
    }
    int rename(const char* from, const char* to) override {
        if (renameError == 0)
            return FileCalls::rename(from, to);
        errno = renameError;
        return -1;
    }
    int fdatasync(int fd) override {
        ++dataSyncs;
        return FileCalls::fdatasync(fd);
    }
    int fsync(int fd) override {
        ++folderSyncs;
        return FileCalls::fsync(fd);
    }
};

// A file that cannot be opened reads as empty, so comparing with an empty result does not prove
// that the file exists.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class AppendedLinesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it. The folder "sub" does not exist at first:
    // a test that appends without making it relies on append() to do so.
    QString path = dir.filePath("sub/lines.jsonl");
    fake::FakeLog log;
    FaultyCalls calls;

    // The default cap of 1 MiB is far beyond what the tests write, so a move aside happens only
    // where a test passes a small cap. Tests change calls after this returns and expect the writer
    // to follow.
    AppendedLines lines(qint64 cap = 1 << 20,
                        AppendedLines::Sync sync = AppendedLines::Sync::EachLine) {
        return AppendedLines(path, cap, sync, log, calls);
    }
};

TEST_F(AppendedLinesTest, ALineIsWrittenWholeOrNotAtAllWhateverTheFileSystemDoes) {
    const QByteArray line = "{\"page\":\"Grill Screen - Position 3\"}\n";
    const struct {
        const char* what;
        // In the order the write calls of the one append meet them; calls after the last go
        // through.
        std::deque<Fault> faults;
        bool kept;
        int error; // the errno named in the failure, 0 when it succeeded
    } cases[] = {
        {"a short write and then the rest", {Fault::Half}, true, 0},
        {"two short writes", {Fault::Half, Fault::Half}, true, 0},
        {"a signal before anything was written", {Fault::Interrupted}, true, 0},
        {"a signal in the middle", {Fault::Half, Fault::Interrupted, Fault::Interrupted}, true, 0},
        {"a full disk", {Fault::NoSpace}, false, ENOSPC},
        {"a full disk after a part", {Fault::Half, Fault::Half, Fault::NoSpace}, false, ENOSPC},
        {"a write that takes nothing", {Fault::Half, Fault::Nothing}, false, EIO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        AppendedLines file = lines();
        // Written before the faults are set, so it arrives whole and gives the failing append
        // something it must not damage.
        ASSERT_EQ(file.append("first\n"), QString());
        calls.faults = c.faults;
        const QString error = file.append(line);
        // A fault left over would also strike the append of "next" below and blur which line
        // failed.
        EXPECT_TRUE(calls.faults.empty()) << "every fault was met";
        if (c.error == 0)
            EXPECT_EQ(error, QString());
        else
            EXPECT_TRUE(error.startsWith(QString::fromLocal8Bit(std::strerror(c.error))))
                << error.toStdString();
        // After a failure nothing of the line may remain. With two halves and then a full disk, 18
        // + 9 = 27 bytes are already in the file and have to be taken out again.
        const QByteArray kept = c.kept ? line : QByteArray();
        EXPECT_EQ(contents(path).toStdString(), ("first\n" + kept).toStdString());
        // The next line follows as if nothing had happened.
        EXPECT_EQ(file.append("next\n"), QString());
        EXPECT_EQ(contents(path).toStdString(), ("first\n" + kept + "next\n").toStdString());
    }
    EXPECT_TRUE(log.lines.isEmpty()) << "failures are the caller's to log";
}

TEST_F(AppendedLinesTest, ALineThatACrashCutShortStaysAndTheNextStartsALineOfItsOwn) {
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"", "next\n"},
        {"whole\n", "whole\nnext\n"},
        {"whole\nhalf a li", "whole\nhalf a li\nnext\n"},
        {"x", "x\nnext\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.before);
        f.close();
        // A new writer for each case, as after a restart: it can learn only from the file itself
        // whether the last line is torn. "x" gets a newline before "next", while an empty file
        // gets none.
        ASSERT_EQ(lines().append("next\n"), QString());
        EXPECT_EQ(contents(path).toStdString(), c.after.toStdString());
    }
}

TEST_F(AppendedLinesTest, AtItsCapTheFileMovesAsideReplacingTheOneBefore) {
    AppendedLines file = lines(20);
    EXPECT_EQ(file.previousPath(), path + ".1");
    for (const char* line :
         {"line 0...\n", "line 1...\n", "line 2...\n", "line 3...\n", "line 4...\n"})
        ASSERT_EQ(file.append(line), QString());
    // 20 bytes reached after two lines: the third and the fifth start anew.
    EXPECT_EQ(contents(path), "line 4...\n");
    EXPECT_EQ(contents(path + ".1"), "line 2...\nline 3...\n");
    // One earlier file is kept, not a growing series, which bounds the space the lines can take.
    EXPECT_FALSE(QFileInfo::exists(path + ".2"));
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(AppendedLinesTest, AFileThatCannotMoveAsideGrowsPastItsCapAndThatIsLoggedOnceARun) {
    // A single 10-byte line reaches this cap, so every later append tries to move the file first.
    AppendedLines file = lines(10);
    ASSERT_EQ(file.append("line 0...\n"), QString());
    calls.renameError = EACCES;
    ASSERT_EQ(file.append("line 1...\n"), QString()) << "the line is kept all the same";
    ASSERT_EQ(file.append("line 2...\n"), QString());
    EXPECT_EQ(contents(path), "line 0...\nline 1...\nline 2...\n");
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(path)) << log.lines[0].toStdString();
    EXPECT_TRUE(log.lines[0].contains(QString::fromLocal8Bit(std::strerror(EACCES))));
    calls.renameError = 0;
    ASSERT_EQ(file.append("line 3...\n"), QString());
    EXPECT_EQ(contents(path), "line 3...\n");
    calls.renameError = EACCES;
    ASSERT_EQ(file.append("line 4...\n"), QString());
    EXPECT_EQ(log.lines.size(), 2) << "a new run of failures is logged again";
}

TEST_F(AppendedLinesTest, ASyncedFileSyncsEveryLineAndItsFolderWhenTheFileIsNew) {
    const struct {
        AppendedLines::Sync sync;
        int dataSyncs;
        int folderSyncs;
    } cases[] = {
        // Three lines, the third in the file made by the move aside.
        {AppendedLines::Sync::EachLine, 3, 2},
        {AppendedLines::Sync::Never, 0, 0},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        // The counters belong to the fixture and would otherwise carry the first case's syncs into
        // the second.
        calls.dataSyncs = calls.folderSyncs = 0;
        AppendedLines file = lines(20, c.sync);
        for (const char* line : {"line 0...\n", "line 1...\n", "line 2...\n"})
            ASSERT_EQ(file.append(line), QString());
        EXPECT_EQ(calls.dataSyncs, c.dataSyncs);
        EXPECT_EQ(calls.folderSyncs, c.folderSyncs);
    }
}

} // namespace
} // namespace ember::test
