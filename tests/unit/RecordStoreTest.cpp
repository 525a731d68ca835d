// The desktop record store: round trips, bad files and failed flushes.

#include "Harness.h"

#include "shell/IniRecordStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ember::test {
namespace {

// Runs IniRecordStore against real files in a temporary folder. A test seeds bytes with writeFile,
// opens a record by name, changes it and flushes it, then checks three results: the values the
// record returns, the lines in the fake log, and the bytes on disk read back through readFile. The
// bad-file cases share one parameterised body driven by a table, and one test goes through a whole
// board instead of the store.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty file and one that cannot be opened both give an empty array, so tests that care whether
// a file exists ask QFile::exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(RecordStore, RoundTripKeepsKeysInOrderAndLargeWholeNumbersExact) {
    QTemporaryDir dir;
    fake::FakeLog log;
    {
        // The inner scope destroys this store before the second one opens the folder, so the
        // values read below can come only from the file.
        IniRecordStore store(dir.path(), log);
        Record& r = store.open("MeatData");
        EXPECT_EQ(&r, &store.open("MeatData")) << "one record per name";
        r.set("totalmeat", 3);
        // Too large for 32 bits, and six significant digits would print it as 1e+11. The next
        // value is 2^53, up to which a double holds every whole number exactly.
        r.set("steaks", 99999999999);
        r.set("burgers", 9007199254740992.0);
        EXPECT_TRUE(r.flush());
    }
    EXPECT_EQ(readFile(dir.filePath("MeatData.ini")),
              "[MeatData]\ntotalmeat=3\nsteaks=99999999999\nburgers=9007199254740992\n");
    IniRecordStore again(dir.path(), log);
    Record& r = again.open("MeatData");
    EXPECT_EQ(r.get("steaks"), 99999999999.0);
    EXPECT_EQ(r.get("burgers"), 9007199254740992.0);
    // A key that was never set reads as no value, not as zero.
    EXPECT_EQ(r.get("chicken"), std::nullopt);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("MeatData.ini.bad")));
}

// One file content with what must come of it. The name becomes the suffix of the generated test's
// name.
struct BadFile {
    const char* name;
    QByteArray content;
    std::optional<double> totalpoints; // what loads
    bool keptAside;
};

class BadRecordFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadRecordFileTest, LoadsWhatItCanAndKeepsTheFileAsideBeforeOverwritingIt) {
    const BadFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    writeFile(path, c.content);
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    Record& r = store.open("HighScoreData");
    EXPECT_EQ(r.get("totalpoints"), c.totalpoints);
    // A log line and a kept file go together: a file that loads cleanly gives neither.
    EXPECT_EQ(log.lines.isEmpty(), !c.keptAside);
    EXPECT_EQ(readFile(path), c.content) << "opening changes nothing";

    r.set("totalpoints", 700);
    ASSERT_TRUE(r.flush());
    // The flush writes only the record's values; unreadable lines are not carried over.
    EXPECT_EQ(readFile(path), "[HighScoreData]\ntotalpoints=700\n");
    EXPECT_EQ(QFile::exists(path + ".bad"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(readFile(path + ".bad"), c.content) << "the unreadable file is kept whole";
    }
    // By now the file on disk is the good one, so a second flush must not set it aside as well.
    ASSERT_TRUE(r.flush());
    EXPECT_FALSE(QFile::exists(path + ".bad.1")) << "kept aside once";
}

// A missing section header, spaces around the equals sign and a missing last newline are all
// accepted. In oneBadLine the 42 still loads, yet the whole file is kept because one line was
// unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRecordFileTest,
    ::testing::Values(
        BadFile{"empty", "", std::nullopt, false},
        BadFile{"good", "[HighScoreData]\ntotalpoints=42\n", 42.0, false},
        BadFile{"noNewline", "totalpoints = 42", 42.0, false},
        BadFile{"notANumber", "[HighScoreData]\ntotalpoints=lots\n", std::nullopt, true},
        BadFile{"negative", "[HighScoreData]\ntotalpoints=-5\n", std::nullopt, true},
        BadFile{"fraction", "[HighScoreData]\ntotalpoints=2.5\n", std::nullopt, true},
        BadFile{"tooLarge", "[HighScoreData]\ntotalpoints=1e300\n", std::nullopt, true},
        BadFile{"torn", "[HighScoreData]\ntotalpoi", std::nullopt, true},
        BadFile{"binary", QByteArray("\x00\xff\xfe garbage \x01", 14), std::nullopt, true},
        BadFile{"oneBadLine", "[HighScoreData]\ntotalpoints=42\n%%%\n", 42.0, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordStore, AFileThatCannotBeOpenedIsKeptAsideToo) {
    QTemporaryDir dir;
    // The path exists but cannot be read as a file, which must be logged, unlike a record that has
    // no file yet.
    QDir(dir.path()).mkdir("HighScoreData.ini"); // a folder where the file should be
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    Record& r = store.open("HighScoreData");
    EXPECT_EQ(r.get("totalpoints"), std::nullopt);
    EXPECT_EQ(log.lines.size(), 1);
    r.set("totalpoints", 5);
    EXPECT_TRUE(r.flush());
    EXPECT_TRUE(QFileInfo(dir.filePath("HighScoreData.ini.bad")).isDir());
    EXPECT_EQ(readFile(dir.filePath("HighScoreData.ini")), "[HighScoreData]\ntotalpoints=5\n");
}

TEST(RecordStore, AFailedFlushIsReportedAndTheNextFlushWritesTheValuesAgain) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    // With a plain file at the folder's path, nothing can be created beneath it, so the flush must
    // fail.
    writeFile(data, "a file where the data folder should be");
    fake::FakeLog log;
    IniRecordStore store(data, log);
    Record& r = store.open("HighScoreData");
    r.set("totalpoints", 100);
    EXPECT_FALSE(r.flush());
    EXPECT_EQ(log.lines.size(), 1);
    r.set("totalpoints", 200);
    // Clears the obstacle. The test creates no folder in its place, so the flush has to make it.
    QFile::remove(data);
    EXPECT_TRUE(r.flush());
    EXPECT_EQ(readFile(data + "/HighScoreData.ini"), "[HighScoreData]\ntotalpoints=200\n");
}

TEST(RecordStore, ABoardStartingOnBrokenFilesShowsZeroAndDoesNotCrash) {
    QTemporaryDir dir;
    writeFile(dir.filePath("HighScoreData.ini"), QByteArray(4096, '\xff'));
    // One bad value does not spoil its neighbour: steaks falls back to 0 while burgers loads as 4.
    writeFile(dir.filePath("MeatData.ini"), "[MeatData]\nsteaks=three\nburgers=4\n");
    BoardOnDisk app(dir.path());
    const GrillBoard& board = app.board;
    EXPECT_EQ(board.element(u"myPoints").text(), "0");
    EXPECT_EQ(board.counts.totalSteaks, 0);
    EXPECT_EQ(board.counts.totalBurgers, 4);
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

TEST(RecordStore, OpeningARecordRemovesTheTemporaryFileOfAFlushCutShortButKeepsTheRest) {
    QTemporaryDir dir;
    writeFile(dir.filePath("HighScoreData.ini"), "[HighScoreData]\ntotalpoints=9\n");
    // The kept copies begin with the same "HighScoreData.ini." as this leftover, so a cleanup that
    // went by the prefix alone would delete them too.
    writeFile(dir.filePath("HighScoreData.ini.aB3xQz"),
              "[HighScoreData]\ntotalpo"); // a flush cut short
    writeFile(dir.filePath("HighScoreData.ini.bad"), "kept");
    writeFile(dir.filePath("HighScoreData.ini.bad.1"), "kept");
    writeFile(dir.filePath("MeatData.ini.aB3xQz"), "another record's");
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    EXPECT_EQ(store.open("HighScoreData").get("totalpoints"), 9.0);
    EXPECT_FALSE(QFile::exists(dir.filePath("HighScoreData.ini.aB3xQz")));
    for (const char* kept : {"HighScoreData.ini", "HighScoreData.ini.bad",
                             "HighScoreData.ini.bad.1", "MeatData.ini.aB3xQz"})
        EXPECT_TRUE(QFile::exists(dir.filePath(kept))) << kept;
}

} // namespace
} // namespace ember::test
