// The desktop record store: round trips, bad files, failed flushes and what
// opening the records leaves in the data folder.

#include "BoardOnDisk.h"
#include "SmallFiles.h"

#include "shell/IniRecordStore.h"

#include "platform/IniFile.h"
#include "scoring/Counters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ember::test {
namespace {

// A literal's bytes, NULs included.
template <size_t N> QByteArray bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside. Building
    // a QByteArray from a plain pointer would stop at the first NUL and cut the NUL cases short.
    return QByteArray(text, qsizetype(N - 1));
}

// A good record padded with comment lines to exactly size bytes.
QByteArray paddedRecord(qsizetype size) {
    // These two lines take 31 bytes, so a size below 31 still returns 31 bytes. The callers pass
    // sizes around the reader's limit, where the length has to be exact.
    QByteArray out = "[HighScoreData]\ntotalpoints=42\n";
    while (out.size() < size) {
        const qsizetype line = std::min<qsizetype>(size - out.size(), 80);
        // A comment line needs at least two bytes, the semicolon and the newline. When one byte is
        // left, as for size 112 after 31 + 80, a bare newline fills it, since line - 2 would be
        // negative.
        out += line == 1 ? QByteArray("\n") : ';' + QByteArray(line - 2, 'x') + '\n';
    }
    return out;
}

TEST(RecordStore, RoundTripKeepsKeysInOrderAndLargeWholeNumbersExact) {
    QTemporaryDir dir;
    fake::FakeLog log;
    {
        IniRecordStore store(dir.path(), log);
        Record& r = store.open("MeatData");
        // Compares addresses, not contents: a second open has to hand back the same object, or two
        // copies of the record could drift apart and overwrite one another.
        EXPECT_EQ(&r, &store.open("MeatData")) << "one record per name";
        r.set("totalmeat", 3);
        r.set("steaks", 99999999999);
        // This is 2^53. Up to here a double holds each whole number exactly; the next one, 2^53 +
        // 1, has no double of its own.
        r.set("burgers", 9007199254740992.0);
        EXPECT_TRUE(r.flush());
    }
    EXPECT_EQ(readFile(dir.filePath("MeatData.ini")),
              "[MeatData]\ntotalmeat=3\nsteaks=99999999999\nburgers=9007199254740992\n");
    // The first store is gone with its scope, so these values can come from nowhere but the file.
    IniRecordStore again(dir.path(), log);
    Record& r = again.open("MeatData");
    EXPECT_EQ(r.get("steaks"), 99999999999.0);
    EXPECT_EQ(r.get("burgers"), 9007199254740992.0);
    EXPECT_EQ(r.get("chicken"), std::nullopt);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("MeatData.ini.bad")));
}

// The bytes EF BB BF decode to U+FEFF. At the very start of a file they are skipped, as the
// byteOrderMark case below shows, but in front of a later key they belong to its name.
TEST(RecordStore, AByteOrderMarkInsideTheFileIsPartOfItsKeyAndReadsBackAsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    writeFile(path, "[HighScoreData]\ntotalpoints=500\n\xEF\xBB\xBFtotalpoints=5\n");
    fake::FakeLog log;
    {
        IniRecordStore store(dir.path(), log);
        Record& r = store.open("HighScoreData");
        EXPECT_EQ(r.get("totalpoints"), 500.0) << "the marked key is another key";
        EXPECT_EQ(r.get(QString(QChar(0xFEFF)) + "totalpoints"), 5.0);
        // The flush writes both keys back. If the mark were lost on the way, the file would hold
        // totalpoints twice, and the reload could no longer tell 700 from 5.
        r.set("totalpoints", 700);
        ASSERT_TRUE(r.flush());
    }
    IniRecordStore again(dir.path(), log);
    EXPECT_EQ(again.open("HighScoreData").get("totalpoints"), 700.0);
    EXPECT_TRUE(log.lines.isEmpty()) << qPrintable(log.lines.join(u'\n'));
}

// One file as it lies on disk before the record is opened, with what the store should make of it.
// keptAside stands for two expectations at once: one log line on opening and a .bad copy after the
// first flush.
struct BadFile {
    const char* name;
    QByteArray content;
    std::optional<double> totalpoints; // what loads
    bool keptAside;
};

// GoogleTest finds this by argument lookup and uses it to describe a failing case. It gives the
// content's size rather than the content, which may be binary or as long as the size limit.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name << " file of " << c.content.size() << " bytes: ";
    if (c.totalpoints)
        *os << "loads totalpoints " << *c.totalpoints;
    else
        *os << "loads no totalpoints";
    *os << (c.keptAside ? ", kept aside" : ", not kept aside");
}

class BadRecordFileTest : public ::testing::TestWithParam<BadFile> {};

// The test goes through three stages: opening, which reads and may log but leaves the file alone;
// a first flush, which replaces the file and sets the old one aside if needed; and a second flush,
// which has nothing more to set aside.
TEST_P(BadRecordFileTest, LoadsWhatItCanAndKeepsTheFileAsideBeforeOverwritingIt) {
    const BadFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    writeFile(path, c.content);
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    Record& r = store.open("HighScoreData");
    EXPECT_EQ(r.get("totalpoints"), c.totalpoints);
    EXPECT_EQ(log.lines.size(), c.keptAside ? 1 : 0) << qPrintable(log.lines.join(u'\n'));
    EXPECT_EQ(readFile(path), c.content) << "opening changes nothing";

    // Rewriting the record drops whatever could not be read, so by the time this flush returns the
    // old bytes must already be in the .bad file.
    r.set("totalpoints", 700);
    ASSERT_TRUE(r.flush());
    EXPECT_EQ(readFile(path), "[HighScoreData]\ntotalpoints=700\n");
    EXPECT_EQ(QFile::exists(path + ".bad"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(readFile(path + ".bad"), c.content) << "the unreadable file is kept whole";
    }
    // The file on disk is now the store's own, so another flush must not treat it as a bad one and
    // add a second copy.
    ASSERT_TRUE(r.flush());
    EXPECT_FALSE(QFile::exists(path + ".bad.1")) << "kept aside once";
}

// A value can load while the file is still kept aside: oneBadLine yields 42, yet a rewrite would
// lose its %%% line. In beyondExactWholeNumbers the text ends in 993 but converts to the double
// ending in 992, which is accepted one case later, so the reader has to judge the digits and not
// just the converted number. The last two cases pin the size limit from both sides: exactly the
// limit loads, one byte more loads nothing.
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
        BadFile{"oneBadLine", "[HighScoreData]\ntotalpoints=42\n%%%\n", 42.0, true},
        BadFile{"byteOrderMark", "\xEF\xBB\xBF[HighScoreData]\ntotalpoints=500\n", 500.0, false},
        BadFile{"windowsLineEnds", "[HighScoreData]\r\ntotalpoints=42\r\n", 42.0, false},
        BadFile{"invalidByteInAComment", "[HighScoreData]\n; caf\xE9\ntotalpoints=500\n", 500.0,
                true},
        BadFile{"nulInAKey", bytes("[HighScoreData]\ntotal\0points=9\ntotalpoints=500\n"), 500.0,
                true},
        BadFile{"nulInAValue", bytes("[HighScoreData]\ntotalpoints=5\0\n"), std::nullopt, true},
        BadFile{"beyondExactWholeNumbers", "[HighScoreData]\ntotalpoints=9007199254740993\n",
                std::nullopt, true},
        BadFile{"largestExactWholeNumber", "[HighScoreData]\ntotalpoints=9007199254740992\n",
                9007199254740992.0, false},
        BadFile{"atTheSizeLimit", paddedRecord(kIniFileLimit), 42.0, false},
        BadFile{"overTheSizeLimit", paddedRecord(kIniFileLimit + 1), std::nullopt, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordStore, AFileThatCannotBeOpenedIsKeptAsideToo) {
    QTemporaryDir dir;
    // A folder cannot be read as a record, but it can be renamed like a file, which is how it can
    // make room for the new record.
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
    // With a plain file in the folder's place, no record can be created below it. Opening must
    // stay quiet about that, as the single log line expected further down belongs to the flush.
    writeFile(data, "a file where the data folder should be");
    fake::FakeLog log;
    IniRecordStore store(data, log);
    Record& r = store.open("HighScoreData");
    r.set("totalpoints", 100);
    EXPECT_FALSE(r.flush());
    EXPECT_EQ(log.lines.size(), 1);
    r.set("totalpoints", 200);
    // This clears the way but makes no folder, so the next flush has to create the data folder
    // itself. It must also write 200, the value set after the failure.
    QFile::remove(data);
    EXPECT_TRUE(r.flush());
    EXPECT_EQ(readFile(data + "/HighScoreData.ini"), "[HighScoreData]\ntotalpoints=200\n");
}

TEST(RecordStore, ABoardStartingOnBrokenFilesShowsZeroAndDoesNotCrash) {
    QTemporaryDir dir;
    // None of these bytes forms a readable line, so the points fall back to zero. In the meat file
    // the bad steaks line must not take the good burgers line down with it.
    writeFile(dir.filePath("HighScoreData.ini"), QByteArray(4096, '\xff'));
    writeFile(dir.filePath("MeatData.ini"), "[MeatData]\nsteaks=three\nburgers=4\n");
    BoardOnDisk app(dir.path());
    const GrillBoard& board = app.board;
    EXPECT_EQ(board.element(u"myPoints").text(), "0");
    EXPECT_EQ(board.scoring().counts[u"steaks"], 0);
    EXPECT_EQ(board.scoring().counts[u"burgers"], 4);
}

TEST(RecordStore, ManyBrokenLinesAreReportedInOneLineWithTheirCountAndTheGoodOnesRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("MeatData.ini");
    QByteArray content = "[MeatData]\nsteaks=3\n";
    // Good lines stand before and after the bad ones, so the reader has to go on past 4000
    // failures. One log line per failure would flood the log, hence the single line that carries
    // the count.
    for (int i = 0; i < 4000; ++i)
        content += "burgers=many\n";
    content += "chicken=4\n";
    writeFile(path, content);
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    Record& r = store.open("MeatData");
    EXPECT_EQ(r.get("steaks"), 3.0);
    EXPECT_EQ(r.get("burgers"), std::nullopt);
    EXPECT_EQ(r.get("chicken"), 4.0);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("4000")) << qPrintable(log.lines[0]);
    EXPECT_TRUE(log.lines[0].contains(path)) << qPrintable(log.lines[0]);
    ASSERT_TRUE(r.flush());
    EXPECT_EQ(readFile(path + ".bad"), content);
}

// Something other than a regular file where a record belongs. The record
// must open at once, not wait for a writer or read without end.
struct SpecialFile {
    const char* name;
    // Creates the special file at path. The folder is passed too, for the case that needs a second
    // file beside the record.
    std::function<void(const QString& path, const QString& dir)> make;
};

void PrintTo(const SpecialFile& c, std::ostream* os) {
    *os << c.name;
}

class SpecialRecordFileTest : public ::testing::TestWithParam<SpecialFile> {};

// Opens the FIFO for writing and closes it again when the record has not
// opened within a few seconds, so that a record that waits on it is freed
// and the test ends in bounded time.
class FifoWatchdog {
public:
    // The thread owns its copy of the FIFO's name, so the caller's may go away. It starts inside
    // the initialiser list and uses the other members at once.
    explicit FifoWatchdog(QByteArray fifo)
        : m_thread([this, fifo = std::move(fifo)] {
              std::unique_lock lock(m_mutex);
              // Returns true as soon as stop() has set m_done, and false after five seconds
              // without it. Checking the flag also covers a stop() that comes before the thread
              // has begun to wait.
              if (m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_done; }))
                  return;
              m_fired = true;
              // O_NONBLOCK keeps the watchdog from getting stuck itself: with no reader on the
              // FIFO the open fails at once. If a reader is waiting, the open succeeds and lets it
              // go on, and the close then gives it end of file.
              const int fd = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0)
                  ::close(fd);
          }) {}
    // Whether the watchdog had to free the record.
    bool stop() {
        {
            // The lock has to be released before the join below, because the thread needs the
            // mutex to wake from its wait and leave.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_one();
        // The destructor calls stop() again after the test has done so, and by then the thread is
        // already joined. Joining it twice would throw.
        if (m_thread.joinable())
            m_thread.join();
        // Needs no lock, since the thread that writes it has ended by now.
        return m_fired;
    }
    // Covers a test that leaves early: destroying a std::thread that is still joinable would end
    // the whole program.
    ~FifoWatchdog() { stop(); }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_fired = false;
    // Must stay the last member. Members are initialised in the order of declaration, and the
    // thread uses the mutex, the condition variable and both flags from its first moment.
    std::thread m_thread;
};

TEST_P(SpecialRecordFileTest, IsReportedAtOnceAndKeptAsideAsItIsBeforeARecordIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    GetParam().make(path, dir.path());
    struct stat before {};
    // lstat describes a link itself instead of what it points to, so the comparison at the end can
    // tell whether the link was moved or its target.
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
    const QString linkTarget = QFileInfo(path).symLinkTarget();

    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    // The canonical path follows links, so for linkToAFifo the watchdog opens the FIFO called
    // elsewhere. It has to start before the record is opened, as that is the call it may have to
    // free.
    FifoWatchdog watchdog(QFile::encodeName(QFileInfo(path).canonicalFilePath()));
    Record& r = store.open("HighScoreData");
    EXPECT_FALSE(watchdog.stop()) << "opening the record waited";
    EXPECT_EQ(r.get("totalpoints"), std::nullopt);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(path)) << qPrintable(log.lines[0]);

    r.set("totalpoints", 5);
    ASSERT_TRUE(r.flush()) << qPrintable(log.lines.join(u'\n'));
    // isFile follows links, so on its own it would also accept a link to a regular file. The
    // record must now be a file in its own right, not something written through the old link.
    EXPECT_TRUE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    EXPECT_EQ(readFile(path), "[HighScoreData]\ntotalpoints=5\n");
    struct stat aside {};
    ASSERT_EQ(::lstat(QFile::encodeName(path + ".bad").constData(), &aside), 0);
    // S_IFMT masks out the permission bits and leaves the kind of file: a FIFO must still be a
    // FIFO and a link still a link.
    EXPECT_EQ(aside.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(QFileInfo(path + ".bad").symLinkTarget(), linkTarget);
}

// A failed ASSERT returns from this helper alone and not from the test, which is also why it has
// to return void.
void makeFifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << std::strerror(errno);
}

// The FIFO would make a plain open wait for a writer, and /dev/zero would make a read go on
// without end. The third case hides the FIFO behind a link, so looking at the link alone does not
// reveal it.
INSTANTIATE_TEST_SUITE_P(
    Files, SpecialRecordFileTest,
    ::testing::Values(SpecialFile{"fifo",
                                  [](const QString& path, const QString&) { makeFifo(path); }},
                      SpecialFile{"linkToDevZero",
                                  [](const QString& path, const QString&) {
                                      ASSERT_TRUE(QFile::link("/dev/zero", path));
                                  }},
                      SpecialFile{"linkToAFifo",
                                  [](const QString& path, const QString& dir) {
                                      makeFifo(dir + "/elsewhere");
                                      ASSERT_TRUE(QFile::link(dir + "/elsewhere", path));
                                  }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RecordStore, AnyValueSetIsStoredAsAWholeNumberTheReaderAcceptsAndReadsBackAsItself) {
    // Fractions are cut off, so 2.5 gives 2. Negative numbers and NaN become 0, and whatever
    // exceeds 2^53 is brought down to it: the value ending in 994 is the next double above that
    // bound, the one ending in 991 lies below it and stays.
    const struct {
        double set;
        const char* written;
    } cases[] = {
        {7, "7"},
        {2.5, "2"},
        {-1, "0"},
        {-0.0, "0"},
        {std::nan(""), "0"},
        {-HUGE_VAL, "0"},
        {HUGE_VAL, "9007199254740992"},
        {1e300, "9007199254740992"},
        {9007199254740994.0, "9007199254740992"},
        {9007199254740991.0, "9007199254740991"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QTemporaryDir dir;
        fake::FakeLog log;
        // Taken from the expected text, so one column gives both the file's content and the number
        // read back. No case exceeds 2^53, so the conversion is exact.
        const double expected = QByteArray(c.written).toDouble();
        {
            IniRecordStore store(dir.path(), log);
            Record& r = store.open("HighScoreData");
            r.set("totalpoints", c.set);
            EXPECT_EQ(r.get("totalpoints"), expected) << "what is kept is what is written";
            ASSERT_TRUE(r.flush());
        }
        // The text is compared as well because numbers alone would miss a sign: -0.0 equals 0.0,
        // but "-0" in the file would differ from the "0" expected.
        EXPECT_EQ(readFile(dir.filePath("HighScoreData.ini")),
                  "[HighScoreData]\ntotalpoints=" + QByteArray(c.written) + '\n');
        IniRecordStore again(dir.path(), log);
        EXPECT_EQ(again.open("HighScoreData").get("totalpoints"), expected);
        EXPECT_TRUE(log.lines.isEmpty()) << qPrintable(log.lines.join(u'\n'));
    }
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// The id of a process that has ended, as a flush cut short by a crash leaves
// in its temporary file's name.
qint64 deadProcessId() {
    // The child leaves through _exit, which skips the exit handlers and buffered output it
    // inherited from the test process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The waitpid before this matters: until a child is reaped its id still belongs to an existing
    // process, and a check for a living writer would find it.
    return child;
}

// Gives names such as .MeatData.ini.emberlord-tmp-4242-0a1b2c3d. The leading dot hides the file,
// and the number is the id of the process that wrote it.
QString temporaryName(const QString& record, qint64 pid, const char* random) {
    return QStringLiteral(".%1.ini.emberlord-tmp-%2-%3").arg(record).arg(pid).arg(random);
}

TEST(RecordStore, OpeningTheRecordsRemovesOnlyTheTemporaryFilesOfADeadFlush) {
    QTemporaryDir dir;
    const QDir data(dir.path());
    writeFile(data.filePath("HighScoreData.ini"), "[HighScoreData]\ntotalpoints=9\n");
    const qint64 dead = deadProcessId();
    const QStringList abandoned = {temporaryName("HighScoreData", dead, "0a1b2c3d"),
                                   temporaryName("MeatData", dead, "ffffffff")};
    // Everything here merely looks like a record's name or a temporary one;
    // none of it is a leftover of this program's flush.
    const QStringList kept = {
        "HighScoreData.ini.bad.10",
        "HighScoreData.ini.bad.99",
        "MeatData.ini.backup",
        "MeatData.ini.before",
        "highscoredata.ini.ABCDEF",
        "HighScoreData.ini.aB3xQz",
        "MeatData.ini.emberlord-tmp-" + QString::number(dead) + "-0a1b2c3d", // not hidden
        temporaryName("HighScoreData", ::getppid(), "0a1b2c3d"), // its writer still runs
        temporaryName("HighScoreData", dead, "0A1B2C3D"),
        temporaryName("highscoredata", dead, "0a1b2c3d"),
        temporaryName("HighScoreData", dead, "0a1b2c3d") + ".orig",
        temporaryName("HighScoreData", dead, "0a1b2c3") + "x",
        temporaryName("HighScoreData", 0, "0a1b2c3d"),
    };
    // Both names fit the full pattern: leading dot, exact record name, the id of an ended process
    // and eight lower-case hex digits.
    for (const QString& f : abandoned)
        writeFile(data.filePath(f), "[HighScoreData]\ntotalpo"); // cut short
    // Several of these miss the pattern in a single point: capital hex digits, a record name in
    // lower case, something after the digits, an x as the eighth digit, or process id 0. Each file
    // contains its own name, so a rename or overwrite would show up too.
    for (const QString& f : kept)
        writeFile(data.filePath(f), "the user's " + f.toUtf8());
    // The name fits the pattern in full, so it is being a folder that has to save it.
    const QString folderNamedLikeOne = temporaryName("MeatData", dead, "01234567");
    ASSERT_TRUE(data.mkdir(folderNamedLikeOne));

    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    EXPECT_EQ(store.open("HighScoreData").get("totalpoints"), 9.0);
    // With both records opened, the checks hold whether leftovers are removed record by record or
    // all at once.
    store.open("MeatData");
    for (const QString& f : abandoned)
        EXPECT_FALSE(QFile::exists(data.filePath(f))) << qPrintable(f);
    for (const QString& f : kept)
        EXPECT_EQ(readFile(data.filePath(f)), "the user's " + f.toUtf8()) << qPrintable(f);
    EXPECT_TRUE(QFileInfo(data.filePath(folderNamedLikeOne)).isDir());
    EXPECT_TRUE(log.lines.isEmpty());
}

// The system calls of a flush, one of which fails.
enum class Step { CreateTemporary, Write, Sync, Close, Rename, OpenFolder, SyncFolder };

// Passes the calls on to the real ones except for the chosen step, which fails with the chosen
// errno until failing is reset. Since the rest really happens, the test can look at the folder
// afterwards.
class FailingCalls final : public FileCalls {
public:
    std::optional<Step> failing;
    int error = EIO;
    bool partly = false; // the failing write stores a part first

    int open(const char* path, int flags, mode_t mode) override {
        // A flush opens both its temporary file and the folder through this call; O_DIRECTORY
        // tells them apart.
        if (fails((flags & O_DIRECTORY) ? Step::OpenFolder : Step::CreateTemporary))
            return -1;
        return FileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        // Stores half and reports a short count, then clears partly so that the following write
        // fails. A 32-byte record written in one call would leave 16 bytes on disk before the
        // error. A single byte has no half, hence the size check.
        if (failing == Step::Write && partly && size > 1) {
            partly = false;
            return FileCalls::write(fd, data, size / 2);
        }
        if (fails(Step::Write))
            return -1;
        return FileCalls::write(fd, data, size);
    }
    int fdatasync(int fd) override { return fails(Step::Sync) ? -1 : FileCalls::fdatasync(fd); }
    int close(int fd) override {
        // A close that reports an error has still closed the descriptor.
        const int result = FileCalls::close(fd);
        return fails(Step::Close) ? -1 : result;
    }
    int rename(const char* from, const char* to) override {
        return fails(Step::Rename) ? -1 : FileCalls::rename(from, to);
    }
    int fsync(int fd) override { return fails(Step::SyncFolder) ? -1 : FileCalls::fsync(fd); }

private:
    bool fails(Step step) {
        // An empty optional equals no step, so without a chosen step each call goes through.
        if (failing != step)
            return false;
        errno = error;
        return true;
    }
};

struct FailedStep {
    const char* name;
    Step step;
    int error;
    bool partly;
    // Decides what the file must hold after the failed flush: the new value if true, the old one
    // if false.
    bool replaced; // the step comes after the new file took the old one's place
};

void PrintTo(const FailedStep& c, std::ostream* os) {
    *os << c.name << " fails" << (c.partly ? " after a part" : "") << ": " << std::strerror(c.error)
        << (c.replaced ? ", after the new file took the old one's place" : "");
}

class FailedFlushTest : public ::testing::TestWithParam<FailedStep> {};

// The flush has to return false for each step, even where the new file is already in place and
// just the folder's sync is missing.
TEST_P(FailedFlushTest, LeavesTheOldRecordWholeLogsOneLineAndTheNextFlushStoresTheValues) {
    const FailedStep& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    const QByteArray old = "[HighScoreData]\ntotalpoints=42\n";
    writeFile(path, old);
    fake::FakeLog log;
    FailingCalls calls;
    // The calls object is declared before the store and therefore outlives it. The failure is
    // switched on after opening, so it hits the flush and not the reading.
    IniRecordStore store(dir.path(), log, calls);
    Record& r = store.open("HighScoreData");
    r.set("totalpoints", 700);
    calls.failing = c.step;
    calls.error = c.error;
    calls.partly = c.partly;
    EXPECT_FALSE(r.flush());
    EXPECT_EQ(readFile(path), c.replaced ? "[HighScoreData]\ntotalpoints=700\n" : old);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains(QString::fromLocal8Bit(std::strerror(c.error))))
        << qPrintable(log.lines[0]);
    // Temporary names start with a dot, so the listing would miss them without QDir::Hidden.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"HighScoreData.ini"})
        << "no temporary file is left behind";

    calls.failing.reset();
    // A new value is needed to see the second write: where the step came after the rename, the
    // file already holds 700.
    r.set("totalpoints", 800);
    EXPECT_TRUE(r.flush());
    EXPECT_EQ(readFile(path), "[HighScoreData]\ntotalpoints=800\n");
    EXPECT_EQ(log.lines.size(), 1);
}

// openFolder and syncFolder are the two steps behind the rename, hence replaced is true for them.
// An error from close counts as a failed write, because some file systems report a full disk or
// quota no sooner than that.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailedFlushTest,
    ::testing::Values(FailedStep{"createTemporary", Step::CreateTemporary, ENOSPC, false, false},
                      FailedStep{"write", Step::Write, ENOSPC, false, false},
                      FailedStep{"writeAfterAPart", Step::Write, ENOSPC, true, false},
                      FailedStep{"sync", Step::Sync, EIO, false, false},
                      FailedStep{"close", Step::Close, EDQUOT, false, false},
                      FailedStep{"rename", Step::Rename, EACCES, false, false},
                      FailedStep{"openFolder", Step::OpenFolder, EMFILE, false, true},
                      FailedStep{"syncFolder", Step::SyncFolder, EIO, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// Takes at most three bytes per write and is interrupted by a signal before
// every other one, as a slow device with signals arriving would be.
class TrickleCalls final : public FileCalls {
public:
    int calls = 0;
    ssize_t write(int fd, const void* data, size_t size) override {
        // Calls 1, 3, 5 and so on fail with EINTR having written nothing, and the even ones get
        // through. A flush that gave up on EINTR would never store a byte.
        if (++calls % 2) {
            errno = EINTR;
            return -1;
        }
        return FileCalls::write(fd, data, std::min<size_t>(size, 3));
    }
};

TEST(RecordStore, AFlushWritesOnThroughShortAndInterruptedWritesAndKeepsThePermissions) {
    QTemporaryDir dir;
    const QString path = dir.filePath("HighScoreData.ini");
    writeFile(path, "[HighScoreData]\ntotalpoints=1\n");
    // The flush puts a new file in the old one's place, so the owner-only permissions survive only
    // if they are carried over to it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    fake::FakeLog log;
    TrickleCalls calls;
    IniRecordStore store(dir.path(), log, calls);
    Record& r = store.open("HighScoreData");
    r.set("totalpoints", 123456789);
    EXPECT_TRUE(r.flush());
    EXPECT_EQ(readFile(path), "[HighScoreData]\ntotalpoints=123456789\n");
    // The record is 38 bytes long, which takes 13 writes of at most three bytes, with an
    // interrupted call before each: at least 26 calls. More than 20 shows that the flush really
    // went through the slow path.
    EXPECT_GT(calls.calls, 20);
    // Qt reports the current user's rights beside the owner's, and here they are the same person,
    // so the User flags appear although just the Owner flags were set.
    EXPECT_EQ(QFile::permissions(path),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST(RecordStore, ARecordThatIsALinkIsWrittenWhereItPointsAndStaysALink) {
    QTemporaryDir dir;
    const QDir data(dir.path());
    ASSERT_TRUE(data.mkdir("elsewhere"));
    const QString target = data.filePath("elsewhere/HighScoreData.ini");
    writeFile(target, "[HighScoreData]\ntotalpoints=1\n");
    ASSERT_TRUE(QFile::link(target, data.filePath("HighScoreData.ini")));
    fake::FakeLog log;
    IniRecordStore store(dir.path(), log);
    Record& r = store.open("HighScoreData");
    EXPECT_EQ(r.get("totalpoints"), 1.0);
    r.set("totalpoints", 2);
    EXPECT_TRUE(r.flush());
    // Renaming a new file over the link would replace the link and leave the target with its old
    // value. This link leads to a regular file, so unlike the special files above it is followed
    // and not set aside.
    EXPECT_TRUE(QFileInfo(data.filePath("HighScoreData.ini")).isSymLink());
    EXPECT_EQ(readFile(target), "[HighScoreData]\ntotalpoints=2\n");
    EXPECT_EQ(QDir(data.filePath("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"HighScoreData.ini"});
}

TEST(RecordStore, SavedCountersAreWrittenInTheTablesOrderWhateverOrderTheFileHad) {
    QTemporaryDir dir;
    const std::vector<QString> keys =
        Catalogue::load(QStringLiteral(EMBER_ASSETS_DIR "/catalogue.json")).counters();
    QByteArray shuffled = "[MeatData]\n";
    // Reversed order is sure to differ from the table's, so a store that merely kept the file's
    // order would fail the final comparison.
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
        shuffled += k->toLatin1() + "=" + (*k == u"steaks" ? "7" : "0") + "\n";
    writeFile(dir.filePath("MeatData.ini"), shuffled);
    {
        BoardOnDisk app(dir.path());
        EXPECT_EQ(app.board.scoring().counts[u"steaks"], 7);
        app.board.scoring().saveMeat();
    }
    // totalmeat was 0 in the file but is expected as 7 after the save, matching the sum of the
    // counters: 7 steaks and nothing else.
    QByteArray inOrder = "[MeatData]\n";
    for (const QString& k : keys)
        inOrder += k.toLatin1() + "=" + (k == u"steaks" || k == u"totalmeat" ? "7" : "0") + "\n";
    EXPECT_EQ(readFile(dir.filePath("MeatData.ini")), inOrder);
}

TEST(RecordStore, AFailedSaveOfTheBoardIsLoggedOnceByTheStore) {
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    writeFile(data, "a file where the data folder should be");
    BoardOnDisk app(data);
    const QStringList& lines = app.fakes.log.lines;
    // Starting the board may log lines of its own, so the checks count from here. lines is a
    // reference and grows with the log.
    const qsizetype before = lines.size();
    // Adding points saves without a separate call. Exactly one more line means that the store
    // reports the failure and the scoring code does not repeat it.
    app.board.scoring().addPoints(100);
    EXPECT_EQ(lines.size(), before + 1) << qPrintable(lines.join(u'\n'));
    app.board.scoring().saveMeat();
    EXPECT_EQ(lines.size(), before + 2) << qPrintable(lines.join(u'\n'));
}

TEST(RecordsOnDisk, ARestartShowsTheStoredTotalAndCounters) {
    QTemporaryDir dir;
    // The board is built inside the loop, so the first one is destroyed before the second starts,
    // and the files are all that passes between them.
    for (int run = 0; run < 2; ++run) {
        BoardOnDisk app(dir.path());
        GrillBoard& board = app.board;
        if (run == 0) {
            board.scoring().counts[u"chicken"] = 7;
            board.scoring().counts[u"chickenbonein"] = 7;
            // Set directly, so the explicit savePoints below is what brings it to disk.
            board.scoring().currentPoints = 1400;
            board.scoring().savePoints();
            board.scoring().saveMeat();
        } else {
            EXPECT_EQ(board.element(u"myPoints").text(), "1400");
            EXPECT_EQ(board.scoring().counts[u"chickenbonein"], 7);
            // The total is 7 and not 14, although chicken and chickenbonein were both set to 7:
            // the bone-in count does not add to it a second time.
            EXPECT_EQ(board.scoring().counts[u"totalmeat"], 7);
        }
    }
}

} // namespace
} // namespace ember::test
