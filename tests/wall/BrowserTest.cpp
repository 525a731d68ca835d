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

#include <memory>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace ember::wall::test {
namespace {

// Puts the running server and a real browser together and judges the page by what the browser
// reports. Chromium turns a pair of pipes into blocking commands and waits for events; openPage
// and evaluate use it to get a page session and to run a script there. WallPageTest starts the
// server, uploads photos and opens the page session. The tests then navigate, wait for the load
// event and compare the script's JSON report with the expected layout and links. Page events must
// be switched on before navigating, and page commands must carry the session's id.
const QString kChromium = QStringLiteral("/usr/bin/chromium");

// Chromium with --remote-debugging-pipe: commands go in on its descriptor 3
// and answers come out on 4, as JSON messages ended by a NUL byte.
class Chromium {
public:
    // The folder takes the browser's home, profile and log. If the pipes cannot be made nothing is
    // started, so callers must check running() before they send a command.
    explicit Chromium(const QString& folder) {
        int toBrowser[2];
        int fromBrowser[2];
        if (::pipe2(toBrowser, O_CLOEXEC) != 0 || ::pipe2(fromBrowser, O_CLOEXEC) != 0)
            return;
        // Out of the way of 3 and 4, so the child's dup2 calls cannot clash.
        const int browserReads = ::fcntl(toBrowser[0], F_DUPFD_CLOEXEC, 10);
        const int browserWrites = ::fcntl(fromBrowser[1], F_DUPFD_CLOEXEC, 10);
        ::close(toBrowser[0]);
        ::close(fromBrowser[1]);
        m_write = toBrowser[1];
        m_read = fromBrowser[0];
        // This runs in the child before the browser's program replaces it. dup2 makes 3 and 4
        // without the close-on-exec flag, so they survive that step while the descriptors they
        // were copied from are closed. The death signal ends the browser even when the test
        // process dies without reaching the destructor.
        m_process.setChildProcessModifier([browserReads, browserWrites] {
            ::dup2(browserReads, 3);
            ::dup2(browserWrites, 4);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), folder);
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(folder + QStringLiteral("/chromium.log"));
        m_process.setStandardErrorFile(folder + QStringLiteral("/chromium.log"));
        // Hidden scrollbars and a fixed colour profile keep the layout width and the colours from
        // depending on the machine.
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
        // After this the parent drops its copies of the child's two ends. If it kept the writing
        // end open, a browser that died would never cause an end of file on m_read, and next()
        // would sit out its whole deadline.
        m_process.waitForStarted(30000);
        ::close(browserReads);
        ::close(browserWrites);
    }

    // Asks the browser to close, and kills it only if it is still there ten seconds later. The
    // descriptors are closed last because the closing command needs them.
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
        // Ids are not reused, so an answer that arrives after its call has timed out cannot be
        // taken for the answer to a later one. It ends up in m_events, where it matches no event
        // because it has no method.
        const int id = m_nextId++;
        QJsonObject message{{QStringLiteral("id"), id},
                            {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
        if (!session.isEmpty())
            message[QStringLiteral("sessionId")] = session;
        // The NUL can only be the end of the message, since JSON text writes control characters
        // inside strings as escapes.
        QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        // A write to a pipe may take only part of the bytes, so it goes on from where the last one
        // stopped.
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n =
                ::write(m_write, bytes.constData() + sent, std::size_t(bytes.size() - sent));
            if (n <= 0)
                return std::nullopt;
            sent += n;
        }
        // One deadline covers the whole wait, so a stream of events cannot keep extending it.
        const auto deadline = Clock::now() + timeout;
        while (std::optional<QJsonObject> answer = next(deadline)) {
            // Events carry no id and read as -1 here, which never equals a real id because those
            // start at 1.
            if (answer->value(QStringLiteral("id")).toInt(-1) == id)
                return answer->contains(QStringLiteral("error"))
                           ? QJsonObject{{QStringLiteral("error"),
                                          answer->value(QStringLiteral("error"))}}
                           : answer->value(QStringLiteral("result")).toObject();
            // Events that come before the answer are kept: a page's load event may well arrive
            // ahead of the answer to the next command.
            m_events.push_back(*answer);
        }
        return std::nullopt;
    }

    // Looks through the events set aside by call() first and then reads new ones. A matching event
    // is used up, so one page load satisfies one wait. Other messages read while waiting here are
    // dropped, not kept.
    bool waitForEvent(const QString& method, const QString& session,
                      std::chrono::milliseconds timeout = 60s) {
        const auto matches = [&](const QJsonObject& e) {
            return e.value(QStringLiteral("method")).toString() == method &&
                   e.value(QStringLiteral("sessionId")).toString() == session;
        };
        for (auto it = m_events.begin(); it != m_events.end(); ++it)
            if (matches(*it)) {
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
    // Gives the next whole message, or nothing when the deadline passes, the pipe closes or
    // reading fails. The time is checked only when the buffer holds no complete message, so one
    // that has already arrived is returned even after the deadline.
    std::optional<QJsonObject> next(Clock::time_point deadline) {
        for (;;) {
            const qsizetype end = m_buffer.indexOf('\0');
            if (end >= 0) {
                const QByteArray one = m_buffer.left(end);
                // Removes the NUL as well. One read may bring several messages or a piece of one:
                // from {a}, NUL, {b the first call returns {a} and leaves {b to be completed by a
                // later read.
                m_buffer.remove(0, end + 1);
                return QJsonDocument::fromJson(one).object();
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // poll takes whole milliseconds, so a remainder below one rounds down to 0 and counts
            // as expired.
            pollfd p{m_read, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) != 1)
                return std::nullopt;
            char chunk[64 * 1024];
            const ssize_t n = ::read(m_read, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, n);
        }
    }

    QProcess m_process;
    // -1 marks a descriptor that was never opened, which the destructor skips.
    int m_read = -1;
    int m_write = -1;
    int m_nextId = 1;
    QByteArray m_buffer;
    // Messages that call() read while waiting for something else, in order of arrival.
    std::vector<QJsonObject> m_events;
};

// A new page in the browser with its events on; the session's id, or empty.
QString openPage(Chromium& browser) {
    const auto target = browser.call(QStringLiteral("Target.createTarget"),
                                     {{QStringLiteral("url"), QStringLiteral("about:blank")}});
    // A refused command still returns an object, one holding only "error", so the id itself has to
    // be looked for.
    if (!target || !target->contains(QStringLiteral("targetId")))
        return {};
    // With "flatten" the session's messages travel over the same pipe, tagged with a sessionId.
    // Both call() and waitForEvent() count on that tag.
    const auto attached =
        browser.call(QStringLiteral("Target.attachToTarget"),
                     {{QStringLiteral("targetId"), target->value(QStringLiteral("targetId"))},
                      {QStringLiteral("flatten"), true}});
    if (!attached)
        return {};
    // An error answer has no sessionId, which makes this string empty and so tells the caller that
    // there is no page.
    const QString session = attached->value(QStringLiteral("sessionId")).toString();
    // Without this the browser does not send Page.loadEventFired, and waits for it would time out.
    if (!browser.call(QStringLiteral("Page.enable"), {}, session))
        return {};
    return session;
}

// The value of a script run in the page (awaited when it is a promise), or
// the whole answer when something went wrong.
QJsonValue evaluate(Chromium& browser, const QString& session, const char* script) {
    // Returning by value brings an object back as plain JSON and not as a handle to something
    // living in the page.
    const auto evaluated = browser.call(QStringLiteral("Runtime.evaluate"),
                                        {{QStringLiteral("expression"), QLatin1String(script)},
                                         {QStringLiteral("awaitPromise"), true},
                                         {QStringLiteral("returnByValue"), true}},
                                        session);
    if (!evaluated)
        return {};
    // The command's own result holds a second "result" that describes the script's value. A script
    // that throws has no "value" there, so the whole answer goes back and a test can print the
    // reason.
    const QJsonObject result = evaluated->value(QStringLiteral("result")).toObject();
    if (!result.contains(QStringLiteral("value")))
        return *evaluated;
    return result.value(QStringLiteral("value"));
}

// The wall on a fresh database holding some photos, and a page open in the
// browser to look at it with.
class WallPageTest : public ::testing::Test {
protected:
    // The assertions here only leave this function, so a test has to wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void startWith(int photos, int firstSeed) {
        ASSERT_TRUE(QFileInfo::exists(kChromium))
            << "chromium is not installed (scripts/deps.sh --test)";
        ASSERT_TRUE(temp.isValid());
        wall = std::make_unique<WallProcess>(
            QStringList{QStringLiteral("--database"), temp.path() + QStringLiteral("/wall.db")});
        ASSERT_TRUE(wall->started()) << wall->output().toStdString();
        // Each photo gets its own seed: nine photos from seed 40 use 40 to 48. They go in through
        // the server's upload, one after the other, so the last seed is the newest photo.
        for (int seed = firstSeed; seed < firstSeed + photos; ++seed)
            ASSERT_EQ(upload(wall->port(), dishPhoto(seed)).status, 200);
        browser = std::make_unique<Chromium>(temp.path());
        ASSERT_TRUE(browser->running());
        session = openPage(*browser);
        ASSERT_FALSE(session.isEmpty());
    }

    QString galleryUrl() const {
        return QStringLiteral("http://127.0.0.1:%1/gallery/").arg(wall->port());
    }

    // Members are destroyed in reverse order: the browser goes first, then the server, and last
    // the folder in which both keep their files.
    QTemporaryDir temp;
    std::unique_ptr<WallProcess> wall;
    std::unique_ptr<Chromium> browser;
    QString session;
};

// Runs in the page once it has loaded: every picture is made to load now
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

TEST_F(WallPageTest, EveryPhotoLoadsInABrowserOnADesktopAndAPhone) {
    constexpr int kPhotos = 9;
    ASSERT_NO_FATAL_FAILURE(startWith(kPhotos, 40));

    struct Screen {
        const char* name;
        int width, height;
        double scale;
        bool mobile;
        int leastPerRow, mostPerRow;
    };
    // The name is also the screenshot's file name. The phone's size is in CSS pixels, so at scale
    // 2 its 390 x 844 screen gives a picture 780 pixels wide.
    const Screen screens[] = {
        {"wall", 1280, 860, 1, false, 5, 6},
        {"wall-phone", 390, 844, 2, true, 2, 2},
    };
    const QString url = galleryUrl();
    for (const Screen& s : screens) {
        SCOPED_TRACE(s.name);
        // Set before navigating, so that the page is laid out at this size from the start. It
        // replaces the size left by the previous round.
        ASSERT_TRUE(browser->call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                                  {{QStringLiteral("width"), s.width},
                                   {QStringLiteral("height"), s.height},
                                   {QStringLiteral("deviceScaleFactor"), s.scale},
                                   {QStringLiteral("mobile"), s.mobile}},
                                  session));
        ASSERT_TRUE(browser->call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}},
                                  session));
        ASSERT_TRUE(browser->waitForEvent(QStringLiteral("Page.loadEventFired"), session));
        const QJsonValue evaluated = evaluate(*browser, session, kInspect);
        const QJsonObject page = evaluated.toObject();
        // When the script fails, evaluate() hands back the browser's whole answer, which has no
        // "photos" and is printed here.
        ASSERT_TRUE(page.contains(QStringLiteral("photos")))
            << QJsonDocument(page).toJson().toStdString();

        const QJsonArray photos = page.value(QStringLiteral("photos")).toArray();
        EXPECT_EQ(photos.size(), kPhotos);
        // These are the natural sizes of the decoded pictures, whatever size the page shows them
        // at. A picture that failed to load would report 0.
        for (const QJsonValue& p : photos) {
            EXPECT_EQ(p.toObject().value(QStringLiteral("width")).toInt(), 378);
            EXPECT_EQ(p.toObject().value(QStringLiteral("height")).toInt(), 378);
        }
        for (const QJsonValue& width : page.value(QStringLiteral("others")).toArray())
            EXPECT_GT(width.toInt(), 0) << "the logo did not load";
        // Counts script elements in the document; the inspecting script is run from outside and
        // does not add one.
        EXPECT_EQ(page.value(QStringLiteral("scripts")).toInt(), 0);
        // The stylesheet applied: the heading is cream, and nothing is wider
        // than the screen.
        EXPECT_EQ(page.value(QStringLiteral("heading")).toString(), "rgb(255, 244, 224)");
        // This is the content's width minus the window's, so anything above 0 would make the page
        // scroll sideways.
        EXPECT_LE(page.value(QStringLiteral("overflow")).toInt(), 0);
        // The script counts how many of the first six photos share the first one's top edge. Tops
        // of 200, 200, 430, 430, 660, 660 would give 2, and a row of more than six would still
        // give 6.
        const int perRow = page.value(QStringLiteral("perRow")).toInt();
        EXPECT_GE(perRow, s.leastPerRow);
        EXPECT_LE(perRow, s.mostPerRow);
        // In CSS pixels. On the phone two photos of 150 take 300 of the 390 available, so they
        // have to fill most of the width.
        EXPECT_GT(page.value(QStringLiteral("shownWidth")).toDouble(), 150);

        const auto shot =
            browser->call(QStringLiteral("Page.captureScreenshot"),
                          {{QStringLiteral("format"), QStringLiteral("png")}}, session);
        ASSERT_TRUE(shot && shot->contains(QStringLiteral("data")));
        const QByteArray png =
            QByteArray::fromBase64(shot->value(QStringLiteral("data")).toString().toLatin1());
        // These are the first four bytes of the PNG signature. P is not a hex digit, so the escape
        // ends after 89.
        EXPECT_TRUE(png.startsWith("\x89PNG"));
        const QString keep = qEnvironmentVariable("EMBER_WALL_SCREENSHOTS");
        if (!keep.isEmpty()) {
            QFile file(QDir(keep).filePath(QLatin1String(s.name) + QStringLiteral(".png")));
            // Opening creates the file but not the folder, which has to exist already.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(png);
        }
    }
}

// Presses a key in the page as a keyboard does.
bool press(Chromium& browser, const QString& session, const QString& key, int code,
           const QString& text = {}) {
    for (const char* type : {"keyDown", "keyUp"}) {
        // The same text serves as key and code, which holds for Tab and Enter. A letter would need
        // two different values, such as a and KeyA.
        QJsonObject event{{QStringLiteral("type"), QLatin1String(type)},
                          {QStringLiteral("key"), key},
                          {QStringLiteral("code"), key},
                          {QStringLiteral("windowsVirtualKeyCode"), code}};
        // The character goes with the press and not with the release. Enter needs it to activate
        // the link, while Tab moves the focus without any text.
        if (!text.isEmpty() && QLatin1String(type) == QLatin1String("keyDown"))
            event[QStringLiteral("text")] = text;
        const auto answer = browser.call(QStringLiteral("Input.dispatchKeyEvent"), event, session);
        // An error answer is not an empty one, so it has to be tested for separately.
        if (!answer || answer->contains(QStringLiteral("error")))
            return false;
    }
    return true;
}

// What has the keyboard focus, and how every photo on the page links.
const char* const kFocus = R"js(
(() => {
  const focused = document.activeElement;
  const card = focused.closest('figure');
  const ring = card ? getComputedStyle(card) : null;
  return {
    tag: focused.tagName,
    href: focused.href || '',
    src: focused.querySelector('img') ? focused.querySelector('img').src : '',
    ring: ring ? ring.outlineStyle + ' ' + ring.outlineWidth : '',
    links: [...document.querySelectorAll('main img')].map(i => ({
      href: i.closest('a') ? i.closest('a').href : '',
      src: i.src,
      alt: i.alt,
      tabIndex: i.closest('a') ? i.closest('a').tabIndex : -1,
    })),
  };
})()
)js";

// The page the browser shows: its address, its type, and a picture's size.
const char* const kShown = R"js(
(() => ({
  url: location.href,
  type: document.contentType,
  width: document.images.length ? document.images[0].naturalWidth : 0,
  height: document.images.length ? document.images[0].naturalHeight : 0,
}))()
)js";

TEST_F(WallPageTest, EveryPhotoIsALinkToItselfThatTheKeyboardOpens) {
    constexpr int kPhotos = 3;
    ASSERT_NO_FATAL_FAILURE(startWith(kPhotos, 70));

    // The links need no loosening of the page's policy.
    const Reply served = get(wall->port(), "/gallery/");
    ASSERT_EQ(served.status, 200);
    // Compared as a whole string, so adding, dropping or reordering a single directive fails the
    // test.
    EXPECT_EQ(served.field("content-security-policy"),
              "default-src 'none'; img-src 'self'; style-src 'self'; base-uri 'none'; "
              "form-action 'none'; frame-ancestors 'none'");

    ASSERT_TRUE(browser->call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
                              {{QStringLiteral("width"), 1280},
                               {QStringLiteral("height"), 860},
                               {QStringLiteral("deviceScaleFactor"), 1},
                               {QStringLiteral("mobile"), false}},
                              session));
    const QString url = galleryUrl();
    ASSERT_TRUE(
        browser->call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}}, session));
    ASSERT_TRUE(browser->waitForEvent(QStringLiteral("Page.loadEventFired"), session));

    // Tab from the top of the page lands on the newest photo's link, and its
    // card shows the focus ring.
    ASSERT_TRUE(press(*browser, session, QStringLiteral("Tab"), 9));
    // The ring is read from the figure around the focused element, not from the link. It comes
    // back empty when the focus is outside a figure.
    const QJsonObject focus = evaluate(*browser, session, kFocus).toObject();
    ASSERT_TRUE(focus.contains(QStringLiteral("links")))
        << QJsonDocument(focus).toJson().toStdString();
    const QJsonArray links = focus.value(QStringLiteral("links")).toArray();
    ASSERT_EQ(links.size(), kPhotos);
    for (const QJsonValue& v : links) {
        const QJsonObject link = v.toObject();
        const QString src = link.value(QStringLiteral("src")).toString();
        // The script reads src and href as DOM properties, which are already resolved to full
        // addresses. That lets them be compared with each other and with the gallery's address,
        // however the page writes them.
        EXPECT_TRUE(src.startsWith(url + QStringLiteral("photos/"))) << src.toStdString();
        EXPECT_EQ(link.value(QStringLiteral("href")).toString().toStdString(), src.toStdString());
        EXPECT_FALSE(link.value(QStringLiteral("alt")).toString().trimmed().isEmpty());
        // 0 is a link's natural place in the tab order. The script reports -1 for a photo that has
        // no link around it.
        EXPECT_EQ(link.value(QStringLiteral("tabIndex")).toInt(), 0);
    }
    // The size check above makes sure that there is a first element.
    const QString first = links.first().toObject().value(QStringLiteral("src")).toString();
    EXPECT_EQ(focus.value(QStringLiteral("tag")).toString(), "A");
    EXPECT_EQ(focus.value(QStringLiteral("href")).toString().toStdString(), first.toStdString());
    EXPECT_EQ(focus.value(QStringLiteral("src")).toString().toStdString(), first.toStdString());
    EXPECT_EQ(focus.value(QStringLiteral("ring")).toString(), "solid 3px");

    // Taken before Enter leaves the gallery, while the focus ring is still on the screen.
    const QString keep = qEnvironmentVariable("EMBER_WALL_SCREENSHOTS");
    if (!keep.isEmpty()) {
        const auto shot =
            browser->call(QStringLiteral("Page.captureScreenshot"),
                          {{QStringLiteral("format"), QStringLiteral("png")}}, session);
        ASSERT_TRUE(shot && shot->contains(QStringLiteral("data")));
        QFile file(QDir(keep).filePath(QStringLiteral("wall-focus.png")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            QByteArray::fromBase64(shot->value(QStringLiteral("data")).toString().toLatin1()));
    }

    // Enter opens the photo itself, at its full size.
    ASSERT_TRUE(press(*browser, session, QStringLiteral("Enter"), 13, QStringLiteral("\r")));
    // The gallery's own load event was used up by the earlier wait, so this one can only be met by
    // the page that Enter opened.
    ASSERT_TRUE(browser->waitForEvent(QStringLiteral("Page.loadEventFired"), session));
    const QJsonObject shown = evaluate(*browser, session, kShown).toObject();
    EXPECT_EQ(shown.value(QStringLiteral("url")).toString().toStdString(), first.toStdString());
    // A browser shows a bare picture in a document of its own, which takes the picture's type and
    // holds it as its only image. That is why kShown can read the size from the first image.
    EXPECT_EQ(shown.value(QStringLiteral("type")).toString(), "image/jpeg");
    EXPECT_EQ(shown.value(QStringLiteral("width")).toInt(), 378);
    EXPECT_EQ(shown.value(QStringLiteral("height")).toInt(), 378);
}

} // namespace
} // namespace ember::wall::test
