// The cook's file in the data folder: what it reads and refuses to read,
// how an unusable one is kept aside, and stores that fail.

#include "Harness.h"
#include "SmallFiles.h"

#include "shell/CookStateFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/stat.h>

namespace ember::test {
namespace {

using Status = CookStateStore::Loaded::Status;

// CookStateFile is run against real files, a FIFO and a folder, following the path from load()
// through keepAside() to store(). load() answers with a status and either bytes or a problem text,
// keepAside() returns the new path or an empty string, and store() tells whether the content was
// replaced. NoKeepingAside and NoSpace each override one call of FileCalls to make it fail, and
// pass the rest on to the real one. The log has to stay empty where nothing failed to be stored or
// moved, and to hold a single line for a run of failures.
TEST(CookStateFile, StoresWholeAndReadsBackWhatItStored) {
    QTemporaryDir dir;
    fake::FakeLog log;
    CookStateFile file(dir.filePath(QStringLiteral("data/cook-state.json")), log);
    EXPECT_EQ(file.load().status, Status::Missing);
    ASSERT_TRUE(file.store("{\"version\":1}\n"));
    // The second store has to replace the first content, not add to it.
    ASSERT_TRUE(file.store("{\"version\":1,\"n\":2}\n"));
    const CookStateStore::Loaded loaded = file.load();
    EXPECT_EQ(loaded.status, Status::Read);
    EXPECT_EQ(loaded.bytes, "{\"version\":1,\"n\":2}\n");
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be found.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("data"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("cook-state.json")})
        << "no temporary file is left";
    EXPECT_TRUE(log.lines.isEmpty());
}

// What is not a small regular file is not read, and is moved aside as it is.
TEST(CookStateFile, AFifoOrAHugeFileIsNotReadAndIsMovedAsideUntouched) {
    QTemporaryDir dir;
    fake::FakeLog log;
    const QString path = dir.filePath(QStringLiteral("cook-state.json"));
    struct Case {
        const char* what;
        std::function<void()> make;
        QString problem;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, so a load() that simply
    // opened it could hang here. The large file has 10,485,760 bytes, 160 times the 64 KiB limit.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         QStringLiteral("is a FIFO")},
        {"10 MB", [&] { writeFile(path, QByteArray(10 << 20, '{')); },
         QStringLiteral("is larger than 64 KiB, more than such a file ever holds")},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, QStringLiteral("is a folder")},
    };
    // Counts the files already moved aside. They stay in the folder, so the three cases end up as
    // ".bad", ".bad.1" and ".bad.2".
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        CookStateFile file(path, log);
        const CookStateStore::Loaded loaded = file.load();
        EXPECT_EQ(loaded.status, Status::Unreadable);
        EXPECT_EQ(loaded.problem, c.problem);
        const QString aside = file.keepAside();
        EXPECT_EQ(aside,
                  n == 0 ? path + QStringLiteral(".bad") : path + QStringLiteral(".bad.%1").arg(n));
        ++n;
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_TRUE(QFileInfo(aside).exists());
        ASSERT_TRUE(file.store("{}"));
        EXPECT_EQ(readFile(path), "{}");
        // Frees the name for the next case; mkdir, for one, fails on a path that exists.
        ASSERT_TRUE(QFile::remove(path));
    }
    EXPECT_TRUE(log.lines.isEmpty()) << "the board logs the one line";
    // The large file was the second case, hence ".bad.1".
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".bad.1")).size(), 10 << 20) << "kept byte for byte";
}

// A folder where nothing can be renamed to a ".bad" name.
class NoKeepingAside final : public FileCalls {
public:
    int rename(const char* from, const char* to) override {
        // Other renames still work, so the stores below are not refused merely because renaming is
        // impossible.
        if (QByteArray(to).contains(".bad")) {
            errno = EACCES;
            return -1;
        }
        return FileCalls::rename(from, to);
    }
};

TEST(CookStateFile, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
    QTemporaryDir dir;
    fake::FakeLog log;
    NoKeepingAside calls;
    const QString path = dir.filePath(QStringLiteral("cook-state.json"));
    writeFile(path, "garbage");
    CookStateFile file(path, log, calls);
    EXPECT_TRUE(file.keepAside().isEmpty());
    EXPECT_FALSE(file.store("{}"));
    EXPECT_FALSE(file.store("{}"));
    EXPECT_EQ(readFile(path), "garbage");
    // The failed keepAside() and both refused stores share this one line.
    EXPECT_EQ(log.lines.size(), 1) << "one line for a run of failures";
}

// A full disk: the old cook stays, the failure is said once in the log and
// in a few words for the user.
class NoSpace final : public FileCalls {
public:
    // Starts out full; the test clears it to let the last store through.
    bool full = true;
    ssize_t write(int fd, const void* data, size_t size) override {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return FileCalls::write(fd, data, size);
    }
};

TEST(CookStateFile, AFullDiskKeepsTheOldCookAndSaysWhyOnce) {
    QTemporaryDir dir;
    fake::FakeLog log;
    NoSpace calls;
    const QString path = dir.filePath(QStringLiteral("cook-state.json"));
    writeFile(path, "old");
    CookStateFile file(path, log, calls);
    EXPECT_FALSE(file.store("new"));
    EXPECT_FALSE(file.store("newer"));
    EXPECT_EQ(file.storeFailure(), QString::fromLocal8Bit(std::strerror(ENOSPC)));
    // Only writing fails here, and truncating a file needs no write call. "old" therefore survives
    // only if store() leaves the file alone until the new bytes are written elsewhere.
    EXPECT_EQ(readFile(path), "old");
    EXPECT_EQ(log.lines.size(), 1);
    calls.full = false;
    EXPECT_TRUE(file.store("newest"));
    // A store that succeeds also clears the reason kept from the failed one.
    EXPECT_TRUE(file.storeFailure().isEmpty());
    EXPECT_EQ(readFile(path), "newest");
}

} // namespace
} // namespace ember::test
