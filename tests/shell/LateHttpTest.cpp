// The HTTP client before and after its module is loaded: requests sent
// early go out once it is, in order; a module that cannot be loaded ends
// every request as not completed, with one log line; and the real module
// from the build answers a real exchange.

#include "shell/LateHttp.h"
#include "fake/Fakes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace ember::test {
namespace {

// What the module's fake client was asked, one line each, in order.
QStringList g_sent;

// Puts a recording client behind LateHttp and checks what happens to requests before, during and
// after loading. The fixture's opener hands LateHttp either the kNoted factories or a reason for
// failure; the factory builds this client, which writes what it is asked to g_sent and answers on
// a later turn of the event loop. spin() runs those turns. g_sent is shared by the tests, so
// SetUp() clears it. The last test uses the built module and a loopback server instead.
class NotedHttp final : public HttpClient {
public:
    // Noting the timeout shows that the value given to LateHttp reaches the factory.
    explicit NotedHttp(int timeoutMs) { g_sent << QStringLiteral("client %1").arg(timeoutMs); }
    void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) override {
        g_sent << QString::fromLatin1(request.method) + u' ' + request.url;
        // Answered on a later turn, as a real client does.
        QMetaObject::invokeMethod(
            &m_context,
            [done = std::move(done)] {
                done(HttpReply{true, 200, "ok", {}});
            },
            Qt::QueuedConnection);
    }

private:
    // Receives the queued answer. Qt drops a queued call whose receiver is destroyed, so a client
    // that goes away takes its pending answers with it.
    QObject m_context;
};

// Static, because the opener returns its address and LateHttp may use it after that call.
const HttpFactories kNoted{[](int timeoutMs) -> std::unique_ptr<HttpClient> {
    return std::make_unique<NotedHttp>(timeoutMs);
}};

void spin() {
    // One turn is not enough: loading happens on one and the client's answer is queued for
    // another.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The method keeps its default, which the expected lines show to be GET.
HttpRequest get(const QString& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

class LateHttpTest : public ::testing::Test {
protected:
    void SetUp() override { g_sent.clear(); }
    LateHttp::Opener opener(bool works) {
        return [this, works](QString& why) -> const HttpFactories* {
            // Counts attempts, failed ones too, so a test can tell that loading is tried once.
            ++opened;
            if (works)
                return &kNoted;
            why = QStringLiteral("no such file");
            return nullptr;
        };
    }
    fake::FakeLog log;
    int opened = 0;
};

TEST_F(LateHttpTest, RequestsSentBeforeTheModuleGoOutInOrderOnceItIsLoadedOnTheNextTurn) {
    LateHttp http(opener(true), log, 1234);
    EXPECT_EQ(opened, 0) << "loaded before any request";
    QStringList answered;
    // The url is copied into the callback because the loop's variable is gone by the time the
    // answer comes.
    for (const QString& url : {QStringLiteral("http://a/1"), QStringLiteral("http://a/2")})
        http.send(get(url), [&answered, url](const HttpReply& r) {
            answered << url + (r.completed ? QStringLiteral(" ok") : QStringLiteral(" failed"));
        });
    EXPECT_EQ(opened, 0) << "loaded inside send()";
    EXPECT_TRUE(g_sent.isEmpty());
    spin();
    EXPECT_EQ(opened, 1);
    // The client is made first, with the timeout 1234, and then gets the waiting requests in the
    // order they were sent.
    EXPECT_EQ(g_sent, QStringList({QStringLiteral("client 1234"), QStringLiteral("GET http://a/1"),
                                   QStringLiteral("GET http://a/2")}));
    EXPECT_EQ(answered,
              QStringList({QStringLiteral("http://a/1 ok"), QStringLiteral("http://a/2 ok")}));
    // From then on a request goes straight to the module's client.
    http.send(get(QStringLiteral("http://a/3")), [](const HttpReply&) {});
    // Checked without spin() in between, so the request must have been passed on inside send().
    EXPECT_EQ(g_sent.last(), QStringLiteral("GET http://a/3"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

TEST_F(LateHttpTest, WithoutTheModuleEveryRequestEndsNotCompletedAndOneLineIsLogged) {
    LateHttp http(opener(false), log);
    std::vector<HttpReply> replies;
    const auto keep = [&replies](const HttpReply& r) { replies.push_back(r); };
    http.send(get(QStringLiteral("http://a/1")), keep);
    http.send(get(QStringLiteral("http://a/2")), keep);
    spin();
    http.send(get(QStringLiteral("http://a/3")), keep);
    // The failure is already known when the third request is sent, yet its answer still waits for
    // a later turn, so a caller is not called back from inside send().
    EXPECT_EQ(replies.size(), 2U) << "answered inside send()";
    spin();
    ASSERT_EQ(replies.size(), 3U);
    for (const HttpReply& r : replies) {
        EXPECT_FALSE(r.completed);
        EXPECT_FALSE(r.error.isEmpty());
    }
    // The third request does not make LateHttp try the module again.
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(log.lines.size(), 1) << log.lines.join(u'\n').toStdString();
    EXPECT_TRUE(log.lines[0].contains(QStringLiteral("no such file")));
}

TEST_F(LateHttpTest, AClientDestroyedBeforeTheModuleLoadedCallsNothingBack) {
    bool called = false;
    {
        // The block ends with the request still waiting, which destroys the client before the
        // loading turn comes.
        LateHttp http(opener(true), log);
        http.send(get(QStringLiteral("http://a/1")),
                  [&called](const HttpReply&) { called = true; });
    }
    spin();
    EXPECT_FALSE(called);
    EXPECT_EQ(opened, 0);
}

TEST_F(LateHttpTest, TheBuiltModuleAnswersARealExchange) {
    // A server on loopback that accepts and answers one request.
    QTcpServer server;
    // No port is named, so the system picks a free one, which serverPort() gives for the address
    // below.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* peer = server.nextPendingConnection();
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer] {
            if (!peer->readAll().contains("\r\n\r\n"))
                return;
            // The length matches the five bytes of "hello". disconnectFromHost() sends what is
            // still buffered before it closes.
            peer->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
            peer->disconnectFromHost();
        });
    });
    LateHttp http(LateHttp::moduleFile(LateHttp::moduleBeside(QStringLiteral(EMBER_BUILD_DIR))),
                  log, 10000);
    std::optional<HttpReply> reply;
    http.send(get(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())),
              [&reply](const HttpReply& r) { reply = r; });
    const QDeadlineTimer deadline(10000);
    // The server answers on this thread, so the loop has to keep running for the exchange to move
    // at all. It ends at the reply or after 10 s.
    while (!reply && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->completed) << reply->error.toStdString();
    EXPECT_EQ(reply->body, "hello");
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'\n').toStdString();
}

} // namespace
} // namespace ember::test
