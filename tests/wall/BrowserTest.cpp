// The wall of fame in a real browser: headless Chromium, driven over its
// DevTools pipe, loads the page from the running server at a desktop and a
// phone size and reports from the rendered page what loaded and how it is
// laid out. Set EMBER_WALL_SCREENSHOTS to a folder to keep the screenshots
// (docs/wall.png and docs/wall-phone.png are made that way).

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ember::wall::test {
namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium");

// Chromium with --remote-debugging-pipe: commands go in on its descriptor 3
// and answers come out on 4, as JSON messages ended by a NUL byte.
class Chromium {
public:
    // Sets up one pipe for each direction and starts the browser on them. If the pipes cannot be
    // made the process is never started, and running() reports that to the test.
    explicit Chromium(const QString& folder) {
        int toBrowser[2];
        int fromBrowser[2];
        // Close-on-exec keeps these descriptors out of the browser. The copies that dup2 makes do
        // not inherit the flag, so 3 and 4 stay open across the exec.
        if (::pipe2(toBrowser, O_CLOEXEC) != 0 || ::pipe2(fromBrowser, O_CLOEXEC) != 0)
            return;
        // Out of the way of 3 and 4, so the child's dup2 calls cannot clash.
        const int browserReads = ::fcntl(toBrowser[0], F_DUPFD_CLOEXEC, 10);
        // Had this end been given number 3, the child's first dup2 would overwrite it before the
        // second could copy it. Starting at 10 rules that out.
        const int browserWrites = ::fcntl(fromBrowser[1], F_DUPFD_CLOEXEC, 10);
        ::close(toBrowser[0]);
        ::close(fromBrowser[1]);
        m_write = toBrowser[1];
        m_read = fromBrowser[0];
        // Runs in the child between fork and exec, where little besides plain system calls may be
        // used. The last call has the kernel kill the browser if the thread that started it ends,
        // so a crashed test leaves none behind.
        m_process.setChildProcessModifier([browserReads, browserWrites] {
            ::dup2(browserReads, 3);
            ::dup2(browserWrites, 4);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps what the browser writes to its home inside the test's temporary folder.
        env.insert(QStringLiteral("HOME"), folder);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(folder + QStringLiteral("/chromium.log"));
        m_process.setStandardErrorFile(folder + QStringLiteral("/chromium.log"));
        m_process.start(
            kChromium,
            {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
             QStringLiteral("--disable-gpu"), QStringLiteral("--remote-debugging-pipe"),
             QStringLiteral("--user-data-dir=") + folder + QStringLiteral("/profile"),
             QStringLiteral("--no-first-run"), QStringLiteral("--disable-extensions"),
             QStringLiteral("--disable-background-networking"),
             QStringLiteral("--disable-component-update"),
             QStringLiteral("--disable-dev-shm-usage"), QStringLiteral("--hide-scrollbars"),
             QStringLiteral("--force-color-profile=srgb"), QStringLiteral("about:blank")});
        // The child has its own copies of the two ends once it has started, so they can be closed
        // here. If this process kept the writing end open, read() would never report end of file
        // after the browser exits.
        m_process.waitForStarted(30000);
        ::close(browserReads);
        ::close(browserWrites);
    }

    // Asks the browser to quit over the pipe, gives it ten seconds and then kills it. The pipes
    // are closed last because the request still needs them.
    ~Chromium() {
        if (m_process.state() != QProcess::NotRunning) {
            call(QStringLiteral("Browser.close"), {}, {}, 5s);
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
        for (int fd : {m_read, m_write})
            if (fd >= 0)
                ::close(fd);
    }

    bool running() const { return m_process.state() == QProcess::Running; }

    // The result of a command, or its error as {"error": ...}; empty when
    // nothing came in time.
    std::optional<QJsonObject> call(const QString& method, const QJsonObject& params = {},
                                    const QString& session = {},
                                    std::chrono::milliseconds timeout = 60s) {
        // Numbers start at 1 and are not reused, so a late answer to a command that timed out
        // cannot be taken for the answer to a newer one.
        const int id = m_nextId++;
        QJsonObject message{{QStringLiteral("id"), id},
                            {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
        if (!session.isEmpty())
            message[QStringLiteral("sessionId")] = session;
        // The NUL byte is part of the protocol: it tells the browser where the message ends.
        QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        // write() may take only part of a message, so the rest is sent from where it stopped.
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n =
                ::write(m_write, bytes.constData() + sent, std::size_t(bytes.size() - sent));
            if (n <= 0)
                return std::nullopt;
            sent += n;
        }
        // The time limit starts once the command is written and covers the wait for the answer.
        const auto deadline = Clock::now() + timeout;
        while (std::optional<QJsonObject> answer = next(deadline)) {
            // Events carry no id and read as -1 here, which no command uses.
            if (answer->value(QStringLiteral("id")).toInt(-1) == id)
                return answer->contains(QStringLiteral("error"))
                           ? QJsonObject{{QStringLiteral("error"),
                                          answer->value(QStringLiteral("error"))}}
                           : answer->value(QStringLiteral("result")).toObject();
            // Kept for waitForEvent(), since an event can arrive ahead of the answer to the
            // command that caused it: a page's load event may come before the reply to
            // Page.navigate.
            m_events.push_back(*answer);
        }
        return std::nullopt;
    }

    // Looks through the messages set aside by call() first and then reads new ones. Messages that
    // do not match while reading are dropped, so events have to be waited for in the order they
    // arrive.
    bool waitForEvent(const QString& method, const QString& session,
                      std::chrono::milliseconds timeout = 60s) {
        const auto matches = [&](const QJsonObject& e) {
            return e.value(QStringLiteral("method")).toString() == method &&
                   e.value(QStringLiteral("sessionId")).toString() == session;
        };
        for (auto it = m_events.begin(); it != m_events.end(); ++it)
            if (matches(*it)) {
                // A matched event is used up, so the load of the first screen cannot satisfy the
                // wait for the second.
                m_events.erase(it);
                return true;
            }
        const auto deadline = Clock::now() + timeout;
        while (std::optional<QJsonObject> e = next(deadline))
            if (matches(*e))
                return true;
        return false;
    }

private:
    // Returns the next whole message, taking it from the buffer before touching the pipe. One read
    // may bring several messages or part of one: after {"id":1}, a NUL and {"met, the first is
    // returned and {"met waits for its remainder.
    std::optional<QJsonObject> next(Clock::time_point deadline) {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\0');
            if (end >= 0) {
                const QByteArray one = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                return QJsonDocument::fromJson(one).object();
            }
            // Worked out again on each turn, so a message arriving in many small pieces cannot
            // stretch the wait beyond the deadline.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{m_read, POLLIN, 0};
            // The check for zero or less has to come first, because poll() takes a negative
            // timeout as no limit at all.
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) != 1)
                return std::nullopt;
            char chunk[64 * 1024];
            const ssize_t n = ::read(m_read, chunk, sizeof chunk);
            // Zero means that the browser has closed its end, so no further message can come.
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, n);
        }
    }

    QProcess m_process;
    int m_read = -1;
    int m_write = -1;
    int m_nextId = 1;
    QByteArray m_buffer;
    // Messages that call() read while looking for its own answer, oldest first.
    std::vector<QJsonObject> m_events;
};

// Run in the page once it has loaded: every picture is made to load now
// (the page asks for lazy loading, which would leave those below the fold
// unloaded), then what the page shows is reported.
const char* const kInspect = R"js(
(async () => {
  const images = [...document.images];
  for (const i of images) i.loading = 'eager';
  await Promise.all(images.map(i => i.decode().catch(() => null)));
  const photos = images.filter(i => i.getAttribute('src').startsWith('photos/'));
  const tops = photos.slice(0, 6).map(i => Math.round(i.getBoundingClientRect().top));
  return {
    photos: photos.map(i => ({width: i.naturalWidth, height: i.naturalHeight})),
    others: images.filter(i => !photos.includes(i)).map(i => i.naturalWidth),
    perRow: tops.filter(t => t === tops[0]).length,
    shownWidth: photos.length ? photos[0].getBoundingClientRect().width : 0,
    scripts: document.scripts.length,
    heading: getComputedStyle(document.querySelector('h1')).color,
    overflow: document.documentElement.scrollWidth - window.innerWidth,
  };
})()
)js";

TEST(WallPageTest, EveryPhotoLoadsInABrowserOnADesktopAndAPhone) {
    ASSERT_TRUE(QFileInfo::exists(kChromium))
        << "chromium is not installed (scripts/deps.sh --test)";
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The server gets a fresh database in the temporary folder, so the page shows just the photos
    // uploaded below.
    WallProcess wall({QStringLiteral("--database"), temp.path() + QStringLiteral("/wall.db")});
    ASSERT_TRUE(wall.started()) << wall.output().toStdString();
    constexpr int kPhotos = 9;
    for (int seed = 0; seed < kPhotos; ++seed)
        ASSERT_EQ(upload(wall.port(), dishPhoto(seed + 40)).status, 200);

    Chromium browser(temp.path());
    ASSERT_TRUE(browser.running());
    const auto target = browser.call(QStringLiteral("Target.createTarget"),
                                     {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    // A refused command comes back as an object with an error in it, which also counts as a value,
    // so the key itself is checked.
    ASSERT_TRUE(target && target->contains(QStringLiteral("targetId")));
    // With flatten set, messages for the page travel on the same pipe and are told apart by a
    // sessionId at their top level, which is where call() writes it and waitForEvent() reads it.
    const auto attached =
        browser.call(QStringLiteral("Target.attachToTarget"),
                     {{QStringLiteral("targetId"), target->value(QStringLiteral("targetId"))},
                      {QStringLiteral("flatten"), true}});
    ASSERT_TRUE(attached);
    const QString session = attached->value(QStringLiteral("sessionId")).toString();
    // Page events are sent only once this is enabled; without it the wait for the load event would
    // run into its time limit.
    ASSERT_TRUE(browser.call(QStringLiteral("Page.enable"), {}, session));

    // Width and height are in CSS pixels and scale is the number of device pixels for each, so the
    // phone's 390 by 844 screen gives a screenshot of 780 by 1688. The name labels failures and
    // becomes the file name of a kept screenshot.
    struct Screen {
        const char* name;
        int width, height;
        double scale;
        bool mobile;
        int leastPerRow, mostPerRow;
    };
    const Screen screens[] = {
        {"wall", 1280, 860, 1, false, 5, 6},
        {"wall-phone", 390, 844, 2, true, 2, 2},
    };
    const QString url = QStringLiteral("http://127.0.0.1:%1/gallery/").arg(wall.port());
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Set before the page is opened, so that it is laid out for this screen from the start.
        // Both screens use the same tab, and each turn replaces the previous size.
        ASSERT_TRUE(browser.call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                                 {{QStringLiteral("width"), s.width},
                                  {QStringLiteral("height"), s.height},
                                  {QStringLiteral("deviceScaleFactor"), s.scale},
                                  {QStringLiteral("mobile"), s.mobile}},
                                 session));
        ASSERT_TRUE(
            browser.call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, session));
        ASSERT_TRUE(browser.waitForEvent(QStringLiteral("Page.loadEventFired"), session));
        // The script is an async function, so its promise has to be awaited, and the report is
        // wanted as plain JSON instead of a reference to an object in the page.
        const auto evaluated =
            browser.call(QStringLiteral("Runtime.evaluate"),
                         {{QStringLiteral("expression"), QLatin1String(kInspect)},
                          {QStringLiteral("awaitPromise"), true},
                          {QStringLiteral("returnByValue"), true}},
                         session);
        ASSERT_TRUE(evaluated);
        // Two layers are unwrapped: call() has already taken off the protocol's own result, the
        // inner result describes the script's value, and value holds the report.
        const QJsonObject page = evaluated->value(QStringLiteral("result"))
                                     .toObject()
                                     .value(QStringLiteral("value"))
                                     .toObject();
        // A script that throws leaves no value, so the raw answer is printed to show the
        // exception.
        ASSERT_FALSE(page.isEmpty()) << QJsonDocument(*evaluated).toJson().toStdString();

        const QJsonArray photos = page.value(QStringLiteral("photos")).toArray();
        EXPECT_EQ(photos.size(), kPhotos);
        // The script swallows decoding errors, so a broken picture is still listed, with a natural
        // size of 0, and fails here.
        for (const QJsonValue& p : photos) {
            EXPECT_EQ(p.toObject().value(QStringLiteral("width")).toInt(), 378);
            EXPECT_EQ(p.toObject().value(QStringLiteral("height")).toInt(), 378);
        }
        for (const QJsonValue& width : page.value(QStringLiteral("others")).toArray())
            EXPECT_GT(width.toInt(), 0) << "the logo did not load";
        EXPECT_EQ(page.value(QStringLiteral("scripts")).toInt(), 0);
        // The stylesheet applied: the heading is cream, and nothing is wider
        // than the screen.
        EXPECT_EQ(page.value(QStringLiteral("heading")).toString(), "rgb(255, 244, 224)");
        EXPECT_LE(page.value(QStringLiteral("overflow")).toInt(), 0);
        // Counts how many of the first six photos share the top of the first, so it never exceeds
        // 6 and a desktop row of eight would also report 6. On the phone, tops such as 300, 300,
        // 480, 480 give 2.
        const int perRow = page.value(QStringLiteral("perRow")).toInt();
        EXPECT_GE(perRow, s.leastPerRow);
        EXPECT_LE(perRow, s.mostPerRow);
        // Guards against photos that load but are drawn tiny. Two side by side on the 390 wide
        // phone can have at most 195 each.
        EXPECT_GT(page.value(QStringLiteral("shownWidth")).toDouble(), 150);

        const auto shot =
            browser.call(QStringLiteral("Page.captureScreenshot"),
                         {{QStringLiteral("format"), QStringLiteral("png")}}, session);
        ASSERT_TRUE(shot && shot->contains(QStringLiteral("data")));
        const QByteArray png =
            QByteArray::fromBase64(shot->value(QStringLiteral("data")).toString().toLatin1());
        // A PNG file starts with these four bytes, so an empty or undecodable answer fails here.
        EXPECT_TRUE(png.startsWith("\x89PNG"));
        const QString keep = qEnvironmentVariable("EMBER_WALL_SCREENSHOTS");
        if (!keep.isEmpty()) {
            // The folder has to exist already, since opening a file for writing does not create
            // it.
            QFile file(QDir(keep).filePath(QLatin1String(s.name) + QStringLiteral(".png")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(png);
        }
    }
}

} // namespace
} // namespace ember::wall::test
