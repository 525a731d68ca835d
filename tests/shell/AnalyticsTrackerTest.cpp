// Page views sent to GA4's Measurement Protocol, through the desktop HTTP
// client, to a collect server each test starts on 127.0.0.1: the request as
// it arrives, the batches, the install's client id, and what a failing or
// hanging network costs.

#include "Harness.h"

#include "platform/Settings.h"
#include "shell/AnalyticsTracker.h"
#include "shell/DesktopHttp.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace ember::test {
namespace {

// A POST as the collect server parsed it.
struct Collected {
    QByteArray method;
    QByteArray path;
    // Multimaps keep a name that is sent twice, so a repeated parameter or header shows up in a
    // test's comparison or count instead of replacing the first one.
    std::multimap<QString, QString> query;         // decoded as a server decodes a form
    std::multimap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    // A body that is not a JSON object, or has no events array, yields an empty array, so a
    // malformed request counts as zero events.
    QJsonArray events() const { return QJsonDocument::fromJson(body).object()["events"].toArray(); }
    QStringList titles() const {
        QStringList out;
        for (const QJsonValue& e : events())
            out << e["params"]["page_title"].toString();
        return out;
    }
};

// The plus signs must become spaces before the percent decoding: "a%2Bb+c" turns into "a%2Bb c"
// and then "a+b c". The other way round, the encoded plus would end up as a space too.
QString formDecoded(QByteArray value) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(value.replace('+', ' ')));
}

// An HTTP/1.1 server that reads whole requests (request line, headers, a
// Content-Length body) and answers each with the next status of its script,
// 204 when the script has run out, as GA4 does. The status "hold" answers
// nothing until answerHeld().
class CollectServer {
public:
    // One entry is taken from the front per complete request, whichever connection it came on.
    std::deque<QByteArray> script;
    // Requests are listed in the order they were completed, and before their answer is written, so
    // a client that has its answer finds its request here.
    std::vector<Collected> seen;

    // No port is given, so the system picks a free one and servers of tests running side by side
    // do not collide.
    CollectServer() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied here.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
    }
    QString endpoint() const {
        return QStringLiteral("http://127.0.0.1:%1/mp/collect").arg(m_server.serverPort());
    }
    // Adds up the events over the requests, for tests that care how many page views arrived and
    // not how they were split into batches.
    int eventsSeen() const {
        int n = 0;
        for (const Collected& c : seen)
            n += int(c.events().size());
        return n;
    }
    // Answers the requests held so far, and every later one, with status.
    void answerHeld(const QByteArray& status) {
        // Statuses still in the script would go before the fallback: a leftover "hold" would keep
        // a later request waiting.
        script.clear();
        m_fallback = status;
        // The pointer is null when the client has closed the connection in the meantime, since the
        // socket then deletes itself.
        for (const QPointer<QTcpSocket>& socket : m_held)
            if (socket)
                answer(*socket, status);
        m_held.clear();
    }

private:
    // A connection serves one request. The header tells the client not to reuse it, and
    // disconnectFromHost() closes it after the written bytes have gone out.
    static void answer(QTcpSocket& socket, const QByteArray& status) {
        socket.write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket.disconnectFromHost();
    }

    void accept(QTcpSocket* socket) {
        // deleteLater() is used because the signal comes from the socket itself, which must
        // outlive its own emission.
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // TCP may deliver a request in pieces. They are gathered per socket, and the parse
            // starts again from the first byte on each arrival until the request is whole.
            m_pending[socket] += socket->readAll();
            QByteArray& bytes = m_pending[socket];
            const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            Collected c;
            // Splitting at the line feed leaves a carriage return on the lines, which the
            // trimmed() calls below remove. takeFirst() also takes the request line off the list,
            // so the header loop does not see it.
            QList<QByteArray> head = bytes.left(headEnd).split('\n');
            const QList<QByteArray> requestLine = head.takeFirst().trimmed().split(' ');
            c.method = requestLine.value(0);
            const QByteArray target = requestLine.value(1);
            const qsizetype mark = target.indexOf('?');
            c.path = target.left(mark);
            // The query is cut at & and = while still encoded, and the parts are decoded
            // afterwards. An encoded & or = inside a value, as in kSecret, therefore does not
            // split it.
            if (mark >= 0)
                for (const QByteArray& item : target.mid(mark + 1).split('&')) {
                    const qsizetype eq = item.indexOf('=');
                    c.query.emplace(formDecoded(item.left(eq)), formDecoded(item.mid(eq + 1)));
                }
            for (const QByteArray& line : head) {
                // The first colon ends the name; a value such as a host with its port may hold
                // more of them. Names are lowered because HTTP does not distinguish their case.
                const qsizetype colon = line.indexOf(':');
                c.headers.emplace(line.left(colon).trimmed().toLower(),
                                  line.mid(colon + 1).trimmed());
            }
            const auto length = c.headers.find("content-length");
            // Without a Content-Length the body counts as empty.
            const qsizetype bodySize = length == c.headers.end() ? 0 : length->second.toLongLong();
            // The 4 is the blank line that ends the headers: with headEnd at 200 and a body of 50
            // bytes, 254 bytes must be there. Until then the partial result is thrown away and the
            // gathered bytes stay.
            if (bytes.size() < headEnd + 4 + bodySize)
                return;
            // The body has to be copied out before the erase below, which destroys the array that
            // bytes refers to.
            c.body = bytes.mid(headEnd + 4, bodySize);
            m_pending.erase(socket);
            seen.push_back(std::move(c));
            QByteArray status = m_fallback;
            if (!script.empty()) {
                status = script.front();
                script.pop_front();
            }
            if (status == "hold")
                m_held.push_back(socket);
            else
                answer(*socket, status);
        });
    }

    // The sockets it hands out are its children, so those still open when a test ends are freed
    // with it.
    QTcpServer m_server;
    std::map<QTcpSocket*, QByteArray> m_pending;
    // Guarded pointers, because a client that gives up on a held request closes the connection and
    // the socket is then deleted.
    std::vector<QPointer<QTcpSocket>> m_held;
    // Used when the script is empty; answerHeld() replaces it for the rest of the server's life.
    QByteArray m_fallback = "204 No Content";
};

// Runs the event loop until done() holds; false when 10 s pass first.
bool waitUntil(const std::function<bool()>& done) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    // A condition that already holds returns without running the loop, so no further events are
    // delivered in that case.
    if (!done())
        loop.exec();
    // The loop may have ended by the poll or by the time limit, so the condition itself is asked
    // once more.
    return done();
}

// Runs the event loop for a while, for whatever would still arrive.
void settle(int ms = 200) {
    // The wait is not cut short by anything that arrives. It serves checks that something does not
    // happen, such as a retry or an extra request.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

const QString kAccount = QStringLiteral("G-TEST12345");
// A form decoder and a URL parser each read one of these characters as
// something else when it is not encoded.
const QString kSecret = QStringLiteral("s3cr+t&x=/%41 \u00fc#");

// What a tracker under test works with. Tests create the tracker after the rig, so it is destroyed
// while the client, the log and the server still exist.
struct Rig {
    QTemporaryDir dir;
    CollectServer server;
    DesktopHttpClient http{2000};
    fake::FakeLog log;

    // The data folder does not exist at first, so keeping the id also requires making the folder.
    QString idFile() const { return dir.filePath(QStringLiteral("data/analytics-client-id")); }
    // An empty endpoint means the rig's own server. The tracker comes back already configured, so
    // its page views do not have to wait for the measurement id.
    std::unique_ptr<AnalyticsTracker> tracker(int batchMs, const QString& endpoint = {}) {
        auto t = std::make_unique<AnalyticsTracker>(
            http, log, idFile(), endpoint.isEmpty() ? server.endpoint() : endpoint, kSecret,
            batchMs);
        t->configure(kAccount, QStringLiteral("AS3"));
        return t;
    }
    // Whether some log line gives the secret, or a piece of it, away.
    bool secretLogged() const {
        // The first piece consists of letters and digits and so reads the same in an encoded
        // address; the second is found where the secret's tail stands unencoded.
        for (const QString& line : log.lines)
            if (line.contains(QStringLiteral("s3cr")) || line.contains(QStringLiteral("%41")))
                return true;
        return false;
    }
};

// Gives an empty string for a file that cannot be opened, and drops the line end so that the text
// can be compared with an id.
QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

TEST(AnalyticsTracker, PostsPageViewsToTheCollectEndpointAsGa4ReadsThem) {
    Rig rig;
    // The texts exercise different escapes: quotes and backslashes for JSON, characters of two to
    // four bytes for UTF-8, and URL delimiters with a literal %20 for the page location.
    const QStringList pages = {
        QStringLiteral("App Opened - ()"),
        QStringLiteral("Grilling Complete (iOS)"),
        QStringLiteral("T-Bone \"Grilled\" \\ 'Medium Rare'"),
        QStringLiteral("W\u00fcrstchen \u2013 gegrillt \u2713 \U0001F525"),
        QStringLiteral("a/b?c#d&e=f%20 +g"),
    };
    // Built by hand because Rig::tracker() configures at once, and here the first page view has to
    // come before that.
    AnalyticsTracker tracker(rig.http, rig.log, rig.idFile(), rig.server.endpoint(), kSecret, 10);
    // Page views before the measurement id is known wait for it.
    tracker.pageView(pages[0]);
    tracker.configure(kAccount, QStringLiteral("AS3"));
    for (qsizetype i = 1; i < pages.size(); ++i)
        tracker.pageView(pages[i]);
    ASSERT_TRUE(waitUntil([&] { return rig.server.eventsSeen() == pages.size(); }));

    // One request, because the five page views are queued before the event loop first runs, so the
    // 10 ms batch time cannot end between them.
    ASSERT_EQ(rig.server.seen.size(), 1u);
    const Collected& c = rig.server.seen[0];
    EXPECT_EQ(c.method, "POST");
    EXPECT_EQ(c.path, "/mp/collect");
    // Comparing the whole map also fails on an extra or repeated parameter.
    EXPECT_EQ(c.query, (std::multimap<QString, QString>{{"api_secret", kSecret},
                                                        {"measurement_id", kAccount}}));
    ASSERT_EQ(c.headers.count("content-type"), 1u);
    EXPECT_EQ(c.headers.find("content-type")->second, "application/json");

    QJsonParseError error;
    const QJsonObject body = QJsonDocument::fromJson(c.body, &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << c.body.toStdString();
    EXPECT_EQ(body["client_id"].toString(), tracker.clientId());
    EXPECT_EQ(fileText(rig.idFile()), tracker.clientId());
    // Compared as a JSON value, so that a missing field or the string "true" does not pass.
    EXPECT_EQ(body["non_personalized_ads"], QJsonValue(true));
    const QJsonArray events = body["events"].toArray();
    ASSERT_EQ(events.size(), pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].toStdString());
        const QJsonObject params = events[i]["params"].toObject();
        EXPECT_EQ(events[i]["name"].toString(), "page_view");
        EXPECT_EQ(params["page_title"].toString(), pages[i]);
        EXPECT_EQ(params["engagement_time_msec"].toInt(), 1);
        // One path segment that decodes to the event text.
        const QUrl location(params["page_location"].toString(), QUrl::StrictMode);
        // Strict mode rejects characters that should have been encoded, where the default mode
        // would quietly repair them.
        ASSERT_TRUE(location.isValid()) << location.errorString().toStdString();
        EXPECT_EQ(location.scheme(), "app");
        EXPECT_EQ(location.host(), "emberlord");
        // An unencoded ? or # in the last page text would start a query or a fragment here.
        EXPECT_FALSE(location.hasQuery() || location.hasFragment());
        // Full decoding must give back the literal %20 of the last page text, which works when its
        // percent sign was itself encoded as %25.
        EXPECT_EQ(location.path(QUrl::FullyDecoded), u'/' + pages[i]);
    }
    EXPECT_TRUE(rig.log.lines.isEmpty()) << qPrintable(rig.log.lines.join(u'\n'));
}

TEST(AnalyticsTracker, TwentyFivePageViewsGoAtOnceAndTheRestWithTheFlush) {
    Rig rig;
    // A batch time no test waits for: only a full request or the flush sends.
    auto tracker = rig.tracker(600000);
    QStringList pages;
    for (int i = 0; i < 30; ++i)
        pages << QStringLiteral("Event %1").arg(i);
    for (const QString& page : pages)
        tracker->pageView(page);
    // The first 25 of the 30 arrive without a flush and long before the ten-minute batch time, so
    // it is the full request that sets them off.
    ASSERT_TRUE(waitUntil([&] { return rig.server.seen.size() == 1; }));
    EXPECT_EQ(rig.server.seen[0].titles(), pages.mid(0, 25));

    tracker->flush();
    ASSERT_TRUE(waitUntil([&] { return rig.server.seen.size() == 2; }));
    EXPECT_EQ(rig.server.seen[1].titles(), pages.mid(25));
    // Leaves time for a third request, such as an empty one or one that repeats events, to show
    // itself.
    settle();
    EXPECT_EQ(rig.server.seen.size(), 2u);
}

TEST(AnalyticsTracker, AQueueShorterThanARequestGoesWhenTheBatchTimeIsUp) {
    Rig rig;
    // Both page views are queued before the event loop runs, so the short batch time finds them
    // together and one request carries both.
    auto tracker = rig.tracker(10);
    tracker->pageView(QStringLiteral("Tips Opened"));
    tracker->pageView(QStringLiteral("Help Opened"));
    ASSERT_TRUE(waitUntil([&] { return rig.server.seen.size() == 1; }));
    EXPECT_EQ(rig.server.seen[0].titles(), QStringList({"Tips Opened", "Help Opened"}));
}

TEST(AnalyticsTracker, WhatIsQueuedIsSentWhenTheTrackerGoes) {
    Rig rig;
    // The tracker is a temporary that is destroyed at the end of this statement, with its page
    // view still queued; the batch time is far too long to have sent it.
    rig.tracker(600000)->pageView(QStringLiteral("App Closed"));
    // The answer comes after the tracker has gone and must find nothing.
    ASSERT_TRUE(waitUntil([&] { return rig.server.seen.size() == 1; }));
    EXPECT_EQ(rig.server.seen[0].titles(), QStringList{"App Closed"});
    // The server records a request before answering it, so the answer may still be on its way.
    // Running the loop lets it be delivered while the HTTP client exists.
    settle();
}

struct ClientIdFile {
    const char* name;
    // Prepares the file before the first tracker looks at it; doing nothing leaves it missing.
    std::function<void(const QString& path)> make;
    const char* kept; // the id that must be read back; nullptr: a new one
};

// GoogleTest finds this by the argument's type and prints the name in place of the struct's bytes.
void PrintTo(const ClientIdFile& c, std::ostream* os) {
    *os << c.name;
}

// The bytes are captured by value because the returned function runs long after the parameter
// table was built. A failed ASSERT in it leaves that function and not the calling test.
std::function<void(const QString&)> holding(const QByteArray& bytes) {
    return [bytes](const QString& path) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
}

class ClientIdTest : public ::testing::TestWithParam<ClientIdFile> {};

TEST_P(ClientIdTest, IsMadeOncePerInstallAndReadBackByEveryLaterTracker) {
    const ClientIdFile& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data/analytics-client-id"));
    c.make(path);
    DesktopHttpClient http;
    fake::FakeLog log;
    // Each tracker is a temporary, gone before the next is made, so the second can agree with the
    // first only through the file.
    const QString first = AnalyticsTracker(http, log, path, {}, kSecret).clientId();
    const QString again = AnalyticsTracker(http, log, path, {}, kSecret).clientId();
    if (c.kept) {
        EXPECT_EQ(first, c.kept);
    } else {
        // Two runs of digits joined by one dot. "1.2.3" has a dot too many and 4096 sevens have
        // none, so neither may be taken over as the id.
        static const QRegularExpression shape(QStringLiteral("^[0-9]+\\.[0-9]+$"));
        EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
        EXPECT_EQ(fileText(path), first);
    }
    EXPECT_EQ(again, first);
    // Unusable content is replaced without a log line; that is kept for an id that cannot be
    // stored.
    EXPECT_TRUE(log.lines.isEmpty()) << qPrintable(log.lines.join(u'\n'));
}

// The names become part of the test names, where GoogleTest accepts letters, digits and
// underscores and wants no duplicates. The kept id ends in a line feed that must not become part
// of it.
INSTANTIATE_TEST_SUITE_P(
    Files, ClientIdTest,
    ::testing::Values(ClientIdFile{"missing", [](const QString&) {}, nullptr},
                      ClientIdFile{"empty", holding(QByteArray()), nullptr},
                      ClientIdFile{"notAnId", holding("my-laptop\n"), nullptr},
                      ClientIdFile{"threeNumbers", holding("1.2.3"), nullptr},
                      ClientIdFile{"nulBytes", holding(QByteArray(40, '\0')), nullptr},
                      ClientIdFile{"tooLarge", holding(QByteArray(4096, '7')), nullptr},
                      ClientIdFile{"kept", holding("4023411711.1687270329\n"),
                                   "4023411711.1687270329"}),
    [](const auto& param) { return std::string(param.param.name); });

// Two files in one folder stand for two installs; neither exists beforehand, so both ids are newly
// made.
TEST(AnalyticsTracker, EachFreshInstallHasAClientIdOfItsOwn) {
    QTemporaryDir dir;
    DesktopHttpClient http;
    fake::FakeLog log;
    const QString one = AnalyticsTracker(http, log, dir.filePath("a"), {}, kSecret).clientId();
    const QString other = AnalyticsTracker(http, log, dir.filePath("b"), {}, kSecret).clientId();
    EXPECT_NE(one, other);
}

TEST(AnalyticsTracker, AClientIdThatCannotBeKeptIsLoggedAndStillUsed) {
    QTemporaryDir dir;
    // A folder where the file should be: it can be neither read nor replaced.
    const QString path = dir.filePath("analytics-client-id");
    // A folder in the way fails for root as well, whereas a file without permissions would still
    // be readable and writable there.
    ASSERT_TRUE(QDir().mkpath(path));
    DesktopHttpClient http;
    fake::FakeLog log;
    const QString id = AnalyticsTracker(http, log, path, {}, kSecret).clientId();
    EXPECT_FALSE(id.isEmpty());
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("analytics: ")) << qPrintable(log.lines[0]);
}

struct AnswerRun {
    const char* name;
    std::vector<QByteArray> statuses; // one batch each, in order
    // One line for each unbroken run of failures: 500, 204, 500, 500 has two such runs and so
    // gives 2.
    int logLines;
};

void PrintTo(const AnswerRun& r, std::ostream* os) {
    *os << r.name;
}

class AnswerRunTest : public ::testing::TestWithParam<AnswerRun> {};

TEST_P(AnswerRunTest, AFailedBatchIsDroppedAndOnlyTheFirstOfARunOfFailuresIsLogged) {
    const AnswerRun& run = GetParam();
    Rig rig;
    auto tracker = rig.tracker(600000);
    // One batch at a time, so that status i of the script answers batch i and failures follow one
    // another in a known order.
    for (size_t i = 0; i < run.statuses.size(); ++i) {
        rig.server.script.push_back(run.statuses[i]);
        tracker->pageView(QStringLiteral("Batch %1").arg(i));
        tracker->flush();
        // Waits for the end of the request and not for its arrival, since a failure can be logged
        // only once the answer is in. flush() must have counted the request by the time it
        // returns, because waitUntil() asks before it runs the loop.
        ASSERT_TRUE(waitUntil([&] { return tracker->requestsUnderWay() == 0; }));
    }
    // Time for a retry, were there one.
    settle();
    // A retried batch would appear as an additional request.
    ASSERT_EQ(rig.server.seen.size(), run.statuses.size());
    for (size_t i = 0; i < run.statuses.size(); ++i)
        EXPECT_EQ(rig.server.seen[i].titles(), QStringList{QStringLiteral("Batch %1").arg(i)});
    ASSERT_EQ(rig.log.lines.size(), run.logLines) << qPrintable(rig.log.lines.join(u'\n'));
    for (const QString& line : rig.log.lines)
        EXPECT_TRUE(line.startsWith("analytics: ")) << qPrintable(line);
    EXPECT_FALSE(rig.secretLogged()) << qPrintable(rig.log.lines.join(u'\n'));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, AnswerRunTest,
    ::testing::Values(AnswerRun{"allAccepted", {"204 No Content", "200 OK"}, 0},
                      AnswerRun{"serverErrors",
                                {"500 Internal Server Error", "500 Internal Server Error",
                                 "503 Service Unavailable"},
                                1},
                      AnswerRun{"failingAgainAfterASuccess",
                                {"500 Internal Server Error", "204 No Content",
                                 "500 Internal Server Error", "500 Internal Server Error"},
                                2},
                      AnswerRun{"refusedSecret", {"403 Forbidden", "204 No Content"}, 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnalyticsTracker, ARefusedConnectionIsLoggedOnceWithoutTheSecret) {
    Rig rig;
    // A port nobody listens on any more.
    quint16 port = 0;
    {
        // Listening yields a port that was free a moment ago; the server closes it at the end of
        // the block, so connections to it are refused.
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        port = gone.serverPort();
    }
    auto tracker = rig.tracker(600000, QStringLiteral("http://127.0.0.1:%1/mp/collect").arg(port));
    // Three failures without a success between them are a single run, hence the one log line
    // below.
    for (int i = 0; i < 3; ++i) {
        tracker->pageView(QStringLiteral("Photo Taken"));
        tracker->flush();
        ASSERT_TRUE(waitUntil([&] { return tracker->requestsUnderWay() == 0; }));
    }
    ASSERT_EQ(rig.log.lines.size(), 1);
    EXPECT_TRUE(rig.log.lines[0].startsWith("analytics: ")) << qPrintable(rig.log.lines[0]);
    EXPECT_FALSE(rig.secretLogged()) << qPrintable(rig.log.lines[0]);
}

// An HTTP layer whose failure reasons quote the whole address, as some of
// Qt's do.
class QuotingHttp final : public HttpClient {
public:
    void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) override {
        HttpReply reply;
        // The reason holds the address as given and in two of QUrl's renderings, which may decode
        // different characters. Removing the secret in just one spelling could leave another
        // behind.
        const QUrl url(request.url);
        reply.error = QStringLiteral("cannot reach %1 (%2, %3)")
                          .arg(request.url, url.toString(), url.toDisplayString());
        // The answer comes from the event loop, after send() has returned, as a network's would.
        // Callback and reply are copied because the originals are gone by then.
        QTimer::singleShot(0, [done, reply] { done(reply); });
    }
};

TEST(AnalyticsTracker, TheSecretIsKeptOutOfAReasonThatQuotesTheAddress) {
    QTemporaryDir dir;
    QuotingHttp http;
    fake::FakeLog log;
    AnalyticsTracker tracker(http, log, dir.filePath("id"), QStringLiteral("https://ga.test/mp"),
                             kSecret, 600000);
    tracker.configure(kAccount, {});
    tracker.pageView(QStringLiteral("Photo Taken"));
    tracker.flush();
    ASSERT_TRUE(waitUntil([&] { return !log.lines.isEmpty(); }));
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_FALSE(log.lines[0].contains("s3cr")) << qPrintable(log.lines[0]);
    EXPECT_FALSE(log.lines[0].contains("%41")) << qPrintable(log.lines[0]);
    // The rest of the address must survive the removal, so that the log still tells which endpoint
    // failed.
    EXPECT_TRUE(log.lines[0].contains("https://ga.test/mp")) << qPrintable(log.lines[0]);
}

TEST(AnalyticsTracker, AHangingNetworkHoldsBoundedRequestsAndABoundedQueue) {
    Rig rig;
    // The held requests must not end by the transfer timeout in this test.
    rig.http.setTransferTimeout(600000);
    auto tracker = rig.tracker(600000);
    // Ten more than the limit, so a request sent beyond it would be held as well and counted
    // below.
    rig.server.script.assign(AnalyticsTracker::kRequestsUnderWayLimit + 10, "hold");
    // If the limits were 4 requests and 100 queued page views, events 0 to 99 would go out in four
    // requests, and of the 110 after them the queue would keep 110 to 209 and lose 100 to 109.
    const int sentFirst = AnalyticsTracker::kRequestsUnderWayLimit * 25;
    const int total = sentFirst + AnalyticsTracker::kQueueLimit + 10;
    for (int i = 0; i < total; ++i)
        tracker->pageView(QStringLiteral("Event %1").arg(i));
    ASSERT_TRUE(waitUntil(
        [&] { return int(rig.server.seen.size()) == AnalyticsTracker::kRequestsUnderWayLimit; }));
    // Gives a request over the limit time to arrive before the count is checked again.
    settle();
    EXPECT_EQ(int(rig.server.seen.size()), AnalyticsTracker::kRequestsUnderWayLimit);
    // Ten page views are lost, yet one line reports it.
    ASSERT_EQ(rig.log.lines.size(), 1) << qPrintable(rig.log.lines.join(u'\n'));
    EXPECT_TRUE(rig.log.lines[0].contains("dropped")) << qPrintable(rig.log.lines[0]);

    // Once the network answers, the queue drains by itself: the oldest of
    // the held-back page views are gone, the rest go in order.
    rig.server.answerHeld("204 No Content");
    // Counts events, since the queue may leave in several requests. No flush is called and the
    // batch time is ten minutes, so the answers alone must set the rest going.
    ASSERT_TRUE(waitUntil([&] {
        return rig.server.eventsSeen() == sentFirst + AnalyticsTracker::kQueueLimit;
    })) << rig.server.eventsSeen();
    QStringList titles;
    for (const Collected& c : rig.server.seen)
        titles += c.titles();
    // Requests under way side by side may arrive in either order.
    std::sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) {
        // Compares the number after the space; as text, "Event 10" would come before "Event 9".
        return a.section(u' ', 1).toInt() < b.section(u' ', 1).toInt();
    });
    for (int i = 0; i < titles.size(); ++i) {
        // The ten dropped page views leave a gap right after those sent first, so from there on
        // the numbers are ten higher than the positions.
        const int expected = i < sentFirst ? i : i + 10;
        ASSERT_EQ(titles[i], QStringLiteral("Event %1").arg(expected)) << i;
    }
    EXPECT_EQ(rig.log.lines.size(), 1);
}

TEST(AnalyticsTracker, IsChosenOnlyWhenTheSettingsHaveBothTheAccountAndTheSecret) {
    const struct {
        const char* ini;
        bool configured;
    } cases[] = {
        {"analyticsAccount=G-ABC\nanalyticsApiSecret=xyz\n", true},
        {"analyticsAccount=G-ABC\n", false},
        {"analyticsApiSecret=xyz\n", false},
        {"analyticsAccount=G-ABC\nanalyticsApiSecret=\n", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // holding() returns a function, which is called at once to write the settings file.
        holding(c.ini)(dir.filePath("emberlord.ini"));
        fake::FakeLog log;
        // The last case has the secret's key with an empty value, which must count the same as a
        // missing key.
        EXPECT_EQ(AnalyticsTracker::configured(loadSettings(dir.filePath("emberlord.ini"), log)),
                  c.configured)
            << c.ini;
    }
}

} // namespace
} // namespace ember::test
