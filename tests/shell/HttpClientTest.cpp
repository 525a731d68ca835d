// The desktop HTTP client against a real server on 127.0.0.1, started by
// each test: what goes out on the wire, and how each kind of answer, or no
// answer at all, ends the exchange.

#include "shell/DesktopHttp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ember::test {
namespace {

// A request as the server read it off the socket.
struct Received {
    QByteArray method, target;
    QList<QByteArray> headerLines; // "Name: value", as sent
    QByteArray body;
};

// An answer that closes the connection without a byte.
const QByteArray kHangUp = "(hang up)";

// An HTTP/1.1 server that reads each whole request (request line, headers
// and a Content-Length body), keeps it, and then sends `answer` and closes
// the connection, or says nothing at all when `answer` is empty. A target
// listed in `answerAt` gets its own answer instead.
class WireServer {
public:
    QByteArray answer;
    std::map<QByteArray, QByteArray> answerAt;
    std::vector<Received> requests;

    WireServer() {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    QString url(const char* path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    quint16 port() const { return m_server.serverPort(); }
    void close() { m_server.close(); }

private:
    void serve(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Received r;
            QList<QByteArray> lines = buffer->left(end).split('\n');
            const QList<QByteArray> first = lines.takeFirst().trimmed().split(' ');
            r.method = first.value(0);
            r.target = first.value(1);
            qsizetype length = 0;
            for (const QByteArray& line : lines) {
                r.headerLines.push_back(line.trimmed());
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer->size() < end + 4 + length)
                return;
            r.body = buffer->mid(end + 4, length);
            // Anything past the declared body would be a second body.
            EXPECT_EQ(buffer->size(), end + 4 + length) << "bytes after the body";
            requests.push_back(r);
            buffer->clear();
            const auto own = answerAt.find(r.target);
            const QByteArray& reply = own == answerAt.end() ? answer : own->second;
            if (!reply.isEmpty()) {
                if (reply != kHangUp)
                    socket->write(reply);
                socket->disconnectFromHost();
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

QByteArray answerWith(const QByteArray& statusLine, const QByteArray& body,
                      const QByteArray& extra = {}) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n" + extra + "\r\n" + body;
}

// Sends the request and runs the event loop until its callback has run (or
// 10 s have passed), counting how often it ran.
struct Outcome {
    std::optional<HttpReply> reply;
    int calls = 0;
};
Outcome exchange(DesktopHttpClient& client, const HttpRequest& request) {
    Outcome out;
    QEventLoop loop;
    client.send(request, [&](const HttpReply& r) {
        ++out.calls;
        out.reply = r;
        loop.quit();
    });
    EXPECT_EQ(out.calls, 0) << "the callback ran inside send()";
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    if (out.calls == 0)
        loop.exec();
    // A second call would come from the same turns of the loop.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    return out;
}

HttpRequest upload(const QString& url, const QByteArray& body) {
    HttpRequest r;
    r.url = url;
    r.method = "POST";
    r.headers = {{"Content-type", "application/octet-stream"}};
    r.body = body;
    return r;
}

void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(HttpClient, SendsTheUploadAsGivenAndPassesTheAnswerThrough) {
    WireServer server;
    server.answer = answerWith("200 OK", "status=ok&url=http%3A%2F%2Fwall%2F7.jpg",
                               "Content-Type: application/x-www-form-urlencoded\r\n");
    // Bytes an encoder can produce that a careless client would alter: a
    // NUL, a line break, a high byte.
    const QByteArray body = QByteArray("\xFF\xD8\0\r\n\x80 picture", 15) + QByteArray(70000, 'j');
    DesktopHttpClient client;
    const Outcome out = exchange(client, upload(server.url("/gallery/saveimg.php"), body));

    ASSERT_EQ(server.requests.size(), 1u);
    const Received& r = server.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/gallery/saveimg.php");
    EXPECT_EQ(r.body, body);
    EXPECT_TRUE(r.headerLines.contains("Content-type: application/octet-stream"));
    const auto named = [&](const QByteArray& name) {
        return std::count_if(r.headerLines.begin(), r.headerLines.end(), [&](const QByteArray& l) {
            return l.toLower().startsWith(name + ':');
        });
    };
    EXPECT_EQ(named("content-type"), 1) << "Qt added a content type of its own";
    EXPECT_EQ(named("content-length"), 1);

    ASSERT_TRUE(out.reply);
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.reply->completed) << out.reply->error.toStdString();
    EXPECT_EQ(out.reply->status, 200);
    EXPECT_EQ(out.reply->body, "status=ok&url=http%3A%2F%2Fwall%2F7.jpg");
    EXPECT_TRUE(out.reply->error.isEmpty());
}

TEST(HttpClient, EndsEachKindOfAnswerOnce) {
    const QByteArray limit(DesktopHttpClient::kReplyLimit, 'x');
    const struct {
        const char* name;
        QByteArray answer; // empty: the server never answers
        bool completed;
        int status;
        QByteArray body;     // expected, when completed
        const char* because; // in the error, when not
    } cases[] = {
        {"204 without a body", answerWith("204 No Content", {}), true, 204, {}, ""},
        {"a body of exactly the cap", answerWith("200 OK", limit), true, 200, limit, ""},
        {"500", answerWith("500 Internal Server Error", "broken"), false, 500, {}, "500"},
        {"404", answerWith("404 Not Found", {}), false, 404, {}, "404"},
        {"a redirect, not followed",
         answerWith("302 Found", {}, "Location: http://127.0.0.1:1/elsewhere\r\n"),
         false,
         302,
         {},
         "302"},
        {"a body one byte over the cap",
         answerWith("200 OK", limit + 'x'),
         false,
         200,
         {},
         "larger than 1024 KiB"},
        {"a body cut short",
         "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nab",
         false,
         200,
         {},
         "closed"},
        // Qt 6.4 sends a POST again after either of these; the server's
        // count of requests shows that it does not here.
        {"not HTTP", "hello there\r\n\r\n", false, 0, {}, "not sent again"},
        {"a hang-up before any answer", kHangUp, false, 0, {}, "not sent again"},
        {"no answer at all", {}, false, 0, {}, "within 300 ms"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WireServer server;
        server.answer = c.answer;
        DesktopHttpClient client(300);
        const Outcome out = exchange(client, upload(server.url("/gallery/saveimg.php"), "jpeg"));
        ASSERT_TRUE(out.reply);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(server.requests.size(), 1u);
        EXPECT_EQ(out.reply->completed, c.completed) << out.reply->error.toStdString();
        EXPECT_EQ(out.reply->status, c.status);
        if (c.completed)
            EXPECT_EQ(out.reply->body, c.body);
        else
            EXPECT_TRUE(out.reply->error.contains(QLatin1String(c.because)))
                << out.reply->error.toStdString();
    }
}

// A redirect to a page that would answer is still the end of the exchange:
// following it would send the upload's request somewhere the caller did not
// choose and pass that page's answer off as the wall's.
TEST(HttpClient, ARedirectToAPageOfTheSameServerIsNotFollowed) {
    const struct {
        const char* status;
        QByteArray method;
    } cases[] = {
        {"301 Moved Permanently", "POST"},  {"302 Found", "POST"},
        {"303 See Other", "POST"},          {"307 Temporary Redirect", "POST"},
        {"308 Permanent Redirect", "POST"}, {"302 Found", "GET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + ' ' + c.status);
        WireServer server;
        server.answer =
            answerWith(c.status, {}, "Location: " + server.url("/landing").toUtf8() + "\r\n");
        server.answerAt["/landing"] = answerWith("200 OK", "base=h&filename=x.jpg");
        HttpRequest request = upload(server.url("/gallery/saveimg.php"), "jpeg");
        request.method = c.method;
        DesktopHttpClient client(3000);
        const Outcome out = exchange(client, request);
        ASSERT_TRUE(out.reply);
        EXPECT_EQ(out.calls, 1);
        EXPECT_EQ(server.requests.size(), 1u) << "the redirect was followed";
        EXPECT_FALSE(out.reply->completed);
        EXPECT_EQ(out.reply->status, QByteArray(c.status).left(3).toInt());
        EXPECT_TRUE(out.reply->body.isEmpty());
        EXPECT_TRUE(out.reply->error.contains(QLatin1String(c.status, 3)))
            << out.reply->error.toStdString();
    }
}

TEST(HttpClient, ARefusedConnectionFailsAtOnceNotByTheTimeout) {
    quint16 port = 0;
    {
        WireServer server;
        port = server.port();
        server.close();
    }
    DesktopHttpClient client(60000);
    const Outcome out = exchange(
        client, upload(QStringLiteral("http://127.0.0.1:%1/gallery/saveimg.php").arg(port), "x"));
    // The exchange waits at most 10 s for the callback, far below the
    // client's timeout: a reply at all means the refusal ended it.
    ASSERT_TRUE(out.reply);
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.reply->completed);
    EXPECT_EQ(out.reply->status, 0);
    EXPECT_FALSE(out.reply->error.isEmpty());
    EXPECT_FALSE(out.reply->error.contains(QLatin1String("within")));
    EXPECT_FALSE(out.reply->timedOut);
}

TEST(HttpClient, ARequestsOwnTimeoutTakesThePlaceOfTheClientsAndATimeoutSaysSo) {
    const struct {
        int client, request, expected;
    } cases[] = {
        {300, 900, 900}, // an upload that may wait longer than the client's default
        {5000, 300, 300},
        {300, 0, 300}, // none of its own: the client's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        WireServer silent;
        DesktopHttpClient client(c.client);
        HttpRequest r = upload(silent.url("/gallery/saveimg.php"), "x");
        r.timeoutMs = c.request;
        QElapsedTimer took;
        took.start();
        const Outcome out = exchange(client, r);
        ASSERT_TRUE(out.reply);
        EXPECT_GE(took.elapsed(), c.expected);
        EXPECT_TRUE(out.reply->timedOut);
        EXPECT_FALSE(out.reply->completed);
        EXPECT_TRUE(out.reply->error.contains(QStringLiteral("within %1 ms").arg(c.expected)))
            << out.reply->error.toStdString();
    }
    // An answer, even an error, is no timeout.
    WireServer failing;
    failing.answer = answerWith("500 Internal Server Error", "broken");
    DesktopHttpClient client(5000);
    const Outcome out = exchange(client, upload(failing.url("/gallery/saveimg.php"), "x"));
    ASSERT_TRUE(out.reply);
    EXPECT_FALSE(out.reply->timedOut);
}

TEST(HttpClient, AnAddressQtRefusesIsReportedLaterNotInsideSend) {
    DesktopHttpClient client;
    for (const char* url : {"nonsense://host/x", "", "http://"}) {
        SCOPED_TRACE(url);
        HttpRequest r;
        r.url = QString::fromLatin1(url);
        const Outcome out = exchange(client, r);
        ASSERT_TRUE(out.reply);
        EXPECT_EQ(out.calls, 1);
        EXPECT_FALSE(out.reply->completed);
        EXPECT_FALSE(out.reply->error.isEmpty());
    }
}

TEST(HttpClient, AClientDestroyedWithRequestsUnderWayNeverCallsBack) {
    WireServer silent;
    int calls = 0;
    auto client = std::make_unique<DesktopHttpClient>();
    for (int i = 0; i < 3; ++i)
        client->send(upload(silent.url("/gallery/saveimg.php"), "x"),
                     [&](const HttpReply&) { ++calls; });
    QElapsedTimer waited;
    waited.start();
    while (silent.requests.size() < 3 && waited.elapsed() < 10000)
        spin(10);
    ASSERT_EQ(silent.requests.size(), 3u);
    client.reset();
    spin(100);
    EXPECT_EQ(calls, 0);
}

TEST(HttpClient, ACallbackMayDestroyTheClientWhileOtherRequestsWait) {
    WireServer answering, silent;
    answering.answer = answerWith("200 OK", "ok");
    auto client = std::make_unique<DesktopHttpClient>();
    int silentCalls = 0;
    bool answered = false;
    client->send(upload(silent.url("/a"), "x"), [&](const HttpReply&) { ++silentCalls; });
    client->send(upload(answering.url("/b"), "y"), [&](const HttpReply& r) {
        answered = r.completed;
        client.reset();
    });
    QElapsedTimer waited;
    waited.start();
    while (client && waited.elapsed() < 10000)
        spin(10);
    spin(100);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(client);
    EXPECT_EQ(silentCalls, 0);
}

} // namespace
} // namespace ember::test
