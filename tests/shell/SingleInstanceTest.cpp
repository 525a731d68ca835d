// One writer per data folder: the lock and who may take it over, and the
// message with which a second start brings the running window to the front.
// The owners are real processes (this test program started again) where the
// kernel's view of a process matters: a live one, a stopped one, a killed one.

#include "shell/SingleInstance.h"
#include "fake/Fakes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

namespace ember::test {
namespace {

using Role = SingleInstance::Role;

const char* const kDirVariable = "EMBER_TEST_LOCKED_DIR";

QString lockPath(const QString& dir) {
    return dir + QStringLiteral("/emberlord.lock");
}

// The process the folder's lock file names, 0 if it names none.
qint64 lockHolder(const QString& dir) {
    qint64 pid = 0;
    QLockFile(lockPath(dir)).getLockInfo(&pid, nullptr, nullptr);
    return pid;
}

QStringList folderContents(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

void makeAnHourOld(const QString& file) {
    const time_t then = time(nullptr) - 3600;
    const utimbuf times{then, then};
    ASSERT_EQ(::utime(QFile::encodeName(file).constData(), &times), 0);
}

// Starts on `dir` again from a thread of its own while this thread's event
// loop serves the owner in this process, as a second process would.
Role startAgainBeside(const QString& dir) {
    Role role = Role::Owner;
    QEventLoop loop;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        fake::FakeLog log;
        role = SingleInstance(dir, log).role();
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    EXPECT_TRUE(thread->wait(20000)) << "the second start never gave up";
    return role;
}

// A start on `dir` that has to own it at once: a wait would be one for an
// answer (5 s) or for QLockFile's stale age (30 s).
std::unique_ptr<SingleInstance> ownAtOnce(const QString& dir, DebugLog& log) {
    QElapsedTimer clock;
    clock.start();
    auto instance = std::make_unique<SingleInstance>(dir, log);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(instance->role(), Role::Owner);
    EXPECT_EQ(lockHolder(dir), QCoreApplication::applicationPid());
    return instance;
}

// This test program started again to own a folder, with a bounded life.
class OwnerProcess {
public:
    explicit OwnerProcess(const QString& dir) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kDirVariable), dir);
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=SingleInstanceOwner.*")});
        m_ready = waitForLine(QStringLiteral("owner"));
    }
    ~OwnerProcess() { kill(); }

    bool ready() const { return m_ready; }
    qint64 pid() const { return m_pid; }
    void signal(int sig) { ::kill(pid_t(m_pid), sig); }
    void kill() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool running() const { return m_process.state() == QProcess::Running; }

    // Waits a bounded time for a line of the owner's output that starts with `prefix`.
    bool waitForLine(const QString& prefix) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
                if (line.startsWith(QLatin1String("owner ")))
                    m_pid = line.section(QLatin1Char(' '), 1, 1).toLongLong();
                if (line.startsWith(prefix))
                    return true;
            }
            if (!m_process.waitForReadyRead(200) && m_process.state() != QProcess::Running)
                return false;
        }
        return false;
    }

private:
    QProcess m_process;
    qint64 m_pid = 0;
    bool m_ready = false;
};

// Not a test of its own: the owner process of the tests below. It holds the
// folder named in its environment, says so with its process id, reports
// every request to raise its window, and ends after 30 seconds at the latest.
TEST(SingleInstanceOwner, DISABLED_HoldsTheFolderNamedInItsEnvironment) {
    const QString dir = qEnvironmentVariable(kDirVariable);
    ASSERT_FALSE(dir.isEmpty());
    struct StdoutLog final : DebugLog {
        void write(const QString& line) override {
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        }
    } log;
    SingleInstance owner(dir, log);
    ASSERT_EQ(owner.role(), Role::Owner);
    std::printf("owner %lld\n", QCoreApplication::applicationPid());
    std::fflush(stdout);
    QEventLoop loop;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
}

// Each test gets a runtime folder of its own for the owners' sockets, as a
// desktop session has one; the owner processes inherit it.
class OneWriterPerFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_runtime.isValid());
        m_saved = qgetenv("XDG_RUNTIME_DIR");
        m_wasSet = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override {
        if (m_wasSet)
            qputenv("XDG_RUNTIME_DIR", m_saved);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QTemporaryDir m_runtime;
    QByteArray m_saved;
    bool m_wasSet = false;
};

TEST_F(OneWriterPerFolder, OwnsAFreeFolderAndBringsItsWindowForwardWhenStartedThereAgain) {
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/data");
    fake::FakeLog log;
    SingleInstance owner(dir, log);
    ASSERT_EQ(owner.role(), Role::Owner);
    EXPECT_EQ(lockHolder(dir), QCoreApplication::applicationPid());
    EXPECT_EQ(folderContents(dir), QStringList{"emberlord.lock"});

    QWindow window;
    window.showMinimized();
    ASSERT_TRUE(window.windowStates() & Qt::WindowMinimized);
    owner.raiseOnRequest(window);
    // The same folder through another spelling of its path is the same folder.
    const QString alias = tmp.path() + QStringLiteral("/alias");
    ASSERT_TRUE(QFile::link(dir, alias));
    EXPECT_EQ(startAgainBeside(alias + QStringLiteral("/")), Role::Raised);
    EXPECT_FALSE(window.windowStates() & Qt::WindowMinimized) << "the window is shown again";
    EXPECT_EQ(log.lines,
              QStringList{
                  QStringLiteral("another start on %1 brought this window to the front").arg(dir)});
    EXPECT_EQ(folderContents(dir), QStringList{"emberlord.lock"}) << "the second start wrote";
    EXPECT_EQ(lockHolder(dir), QCoreApplication::applicationPid());

    // Another folder has an owner of its own beside the first, and a request
    // that comes in before its window exists raises the window once it does.
    const QString other = tmp.path() + QStringLiteral("/other");
    SingleInstance otherOwner(other, log);
    ASSERT_EQ(otherOwner.role(), Role::Owner);
    EXPECT_NE(SingleInstance::serverName(other), SingleInstance::serverName(dir));
    EXPECT_EQ(startAgainBeside(other), Role::Raised);
    QWindow later;
    later.showMinimized();
    otherOwner.raiseOnRequest(later);
    EXPECT_FALSE(later.windowStates() & Qt::WindowMinimized);
}

// A Wayland compositor brings a window to the front only with the activation
// token the launcher gave the later start, so the owner must get it, whole,
// and nothing that is not a token.
TEST_F(OneWriterPerFolder, HandsTheLaterStartsActivationTokenToTheOwner) {
    struct Case {
        const char* name;
        QByteArray environment; // null: not set
        QString received;
    };
    const QString longToken(300, u'x');
    const Case cases[] = {
        {"a token", "gnome-shell/Emberlord/2034-4-vm_TIME1234",
         QStringLiteral("gnome-shell/Emberlord/2034-4-vm_TIME1234")},
        {"none", QByteArray(), QString()},
        {"an empty one", "", QString()},
        {"one that would end the line", "abc\ntoken evil", QString()},
        {"one too long to be a token", longToken.toLatin1(), QString()},
    };
    const QByteArray saved = qgetenv("XDG_ACTIVATION_TOKEN");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tmp;
        fake::FakeLog log;
        SingleInstance owner(tmp.path(), log);
        ASSERT_EQ(owner.role(), Role::Owner);
        QWindow window;
        QStringList tokens;
        owner.raiseOnRequest(window, [&](QWindow&, const QString& token) { tokens << token; });
        if (c.environment.isNull())
            qunsetenv("XDG_ACTIVATION_TOKEN");
        else
            qputenv("XDG_ACTIVATION_TOKEN", c.environment);
        EXPECT_EQ(startAgainBeside(tmp.path()), Role::Raised);
        EXPECT_EQ(tokens, QStringList{c.received});
    }
    // A request before the window exists keeps its token for the window.
    QTemporaryDir tmp;
    fake::FakeLog log;
    SingleInstance owner(tmp.path(), log);
    qputenv("XDG_ACTIVATION_TOKEN", "early-token");
    EXPECT_EQ(startAgainBeside(tmp.path()), Role::Raised);
    QWindow window;
    QStringList tokens;
    owner.raiseOnRequest(window, [&](QWindow&, const QString& token) { tokens << token; });
    EXPECT_EQ(tokens, QStringList{QStringLiteral("early-token")});
    if (wasSet)
        qputenv("XDG_ACTIVATION_TOKEN", saved);
    else
        qunsetenv("XDG_ACTIVATION_TOKEN");
}

// A build that used QLocalServer and QLocalSocket may run beside this one:
// each understands the other, and the socket is the user's alone.
TEST_F(OneWriterPerFolder, SpeaksWithALocalSocketPeerAsWithItselfAndKeepsTheSocketPrivate) {
    QTemporaryDir tmp;
    fake::FakeLog log;
    {
        SingleInstance owner(tmp.path(), log);
        ASSERT_EQ(owner.role(), Role::Owner);
        QStringList tokens;
        QWindow window;
        owner.raiseOnRequest(window, [&](QWindow&, const QString& token) { tokens << token; });
        struct stat info {};
        ASSERT_EQ(
            ::stat(QFile::encodeName(SingleInstance::serverName(tmp.path())).constData(), &info),
            0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, S_IRWXU);

        // An older later start asks the owner, the token in the same write.
        QLocalSocket older;
        older.connectToServer(SingleInstance::serverName(tmp.path()));
        ASSERT_TRUE(older.waitForConnected(5000)) << older.errorString().toStdString();
        older.write("raise\ntoken older-token\n");
        QByteArray answer;
        const QDeadlineTimer deadline(5000);
        while (!answer.contains('\n') && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            older.waitForReadyRead(20);
            answer += older.readAll();
        }
        EXPECT_EQ(answer, "raised\n");
        EXPECT_EQ(tokens, QStringList{QStringLiteral("older-token")});
    }
    EXPECT_FALSE(QFile::exists(SingleInstance::serverName(tmp.path())))
        << "the socket outlived its owner";

    // An older owner: the lock held, a QLocalServer listening on the name.
    QLockFile lock(lockPath(tmp.path()));
    ASSERT_TRUE(lock.tryLock(0));
    QLocalServer older;
    older.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(older.listen(SingleInstance::serverName(tmp.path())));
    QByteArray asked;
    QObject::connect(&older, &QLocalServer::newConnection, &older, [&] {
        QLocalSocket* peer = older.nextPendingConnection();
        QObject::connect(peer, &QLocalSocket::readyRead, peer, [&asked, peer] {
            asked += peer->readAll();
            if (asked.endsWith('\n')) {
                peer->write("raised\n");
                peer->disconnectFromServer();
            }
        });
    });
    qputenv("XDG_ACTIVATION_TOKEN", "newer-token");
    EXPECT_EQ(startAgainBeside(tmp.path()), Role::Raised);
    qunsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_EQ(asked, "raise\ntoken newer-token\n");
}

TEST_F(OneWriterPerFolder, NeverTakesAFolderFromALiveOwnerAndTakesItAtOnceWhenTheOwnerIsKilled) {
    QTemporaryDir tmp;
    OwnerProcess owner(tmp.path());
    ASSERT_TRUE(owner.ready());
    fake::FakeLog log;

    EXPECT_EQ(SingleInstance(tmp.path(), log).role(), Role::Raised);
    EXPECT_TRUE(owner.waitForLine(QStringLiteral("another start on")));
    // Qt's default would take an hour-old lock for one left behind.
    makeAnHourOld(lockPath(tmp.path()));
    EXPECT_EQ(SingleInstance(tmp.path(), log).role(), Role::Raised);
    EXPECT_TRUE(owner.waitForLine(QStringLiteral("another start on")));

    // An owner that cannot answer (stopped here) still keeps its folder.
    owner.signal(SIGSTOP);
    EXPECT_EQ(SingleInstance(tmp.path(), log).role(), Role::Unanswered);
    owner.signal(SIGCONT);
    EXPECT_EQ(lockHolder(tmp.path()), owner.pid());
    EXPECT_EQ(folderContents(tmp.path()), QStringList{"emberlord.lock"});
    // The answer to a start that gave up goes nowhere, and the owner lives on.
    EXPECT_EQ(SingleInstance(tmp.path(), log).role(), Role::Raised);
    EXPECT_TRUE(owner.running());

    owner.kill();
    const auto next = ownAtOnce(tmp.path(), log);
    // The killed owner's socket is still there; the new owner listens all the same.
    EXPECT_EQ(startAgainBeside(tmp.path()), Role::Raised);
}

TEST_F(OneWriterPerFolder, TakesOverALockFileLeftBehindAtOnce) {
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const QByteArray dead = QByteArray::number(gone);
    const QByteArray here =
        QSysInfo::machineHostName().toUtf8() + "\n" + QSysInfo::machineUniqueId() + "\n";
    struct Case {
        const char* what;
        QByteArray content;
        bool old;
    };
    const Case cases[] = {
        {"a process that is gone",
         dead + "\nemberlord_tests\n" + here + QSysInfo::bootUniqueId() + "\n", false},
        {"a process of an earlier boot whose number is in use again",
         "1\nemberlord_tests\n" + here + "00000000-0000-0000-0000-000000000000\n", false},
        {"a number now used by another program", "1\nemberlord_tests\n" + here, true},
        {"a process on another host", dead + "\nemberlord\nelsewhere.example\n", true},
        {"a process killed while it wrote the file", "", true},
        {"something else", "not a lock file\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        QFile file(lockPath(tmp.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        if (c.old)
            makeAnHourOld(file.fileName());
        fake::FakeLog log;
        const auto instance = ownAtOnce(tmp.path(), log);
        EXPECT_EQ(folderContents(tmp.path()), QStringList{"emberlord.lock"});
        EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    }
}

// An empty lock file that nobody holds may be one an owner has just made and
// not yet locked, so a start leaves it alone until it is two seconds old; a
// clock set back since it was written does not make it young for ever.
TEST_F(OneWriterPerFolder, TakesAnUnreadableLockFileOnlyOnceItIsTwoSecondsOld) {
    const struct {
        const char* what;
        qint64 ageMs;               // of the file when the start begins
        qint64 atLeastMs, atMostMs; // how long the start takes to own the folder
    } cases[] = {
        // The upper bounds leave a busy machine room; each is still short of
        // the two seconds a start waits for a file it treats as fresh.
        {"just made", 0, 1900, 4000},
        {"1.7 seconds old", 1700, 250, 1500},
        {"2.5 seconds old", 2500, 0, 1500},
        {"dated an hour ahead", -3600 * 1000, 0, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tmp;
        QFile file(lockPath(tmp.path()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addMSecs(-c.ageMs),
                                     QFileDevice::FileModificationTime));
        file.close();
        fake::FakeLog log;
        QElapsedTimer clock;
        clock.start();
        SingleInstance instance(tmp.path(), log);
        const qint64 took = clock.elapsed();
        EXPECT_EQ(instance.role(), Role::Owner);
        EXPECT_EQ(lockHolder(tmp.path()), QCoreApplication::applicationPid());
        EXPECT_GE(took, c.atLeastMs);
        EXPECT_LE(took, c.atMostMs);
        EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join('\n').toStdString();
    }
}

TEST_F(OneWriterPerFolder, RunsUnlockedWithOneLineWhereNoLockFileCanBeMade) {
    QTemporaryDir tmp;
    QFile blocker(tmp.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString dir = blocker.fileName() + QStringLiteral("/data");
    fake::FakeLog log;
    SingleInstance instance(dir, log);
    EXPECT_EQ(instance.role(), Role::Unlocked);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QStringLiteral("cannot lock the data folder ") + dir))
        << log.lines[0].toStdString();
}

} // namespace
} // namespace ember::test
