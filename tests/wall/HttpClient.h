#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace ember::wall::test {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Reply {
    int status = 0;                            // 0: no answer came
    std::map<std::string, std::string> fields; // names in lower case
    QByteArray body;

    std::string field(const std::string& lowerName) const {
        auto it = fields.find(lowerName);
        return it == fields.end() ? std::string() : it->second;
    }
};

// A plain TCP connection from any loopback address (the wall counts clients
// by address, so a test can be many clients), sending exactly the bytes it
// is given. Replies are read with Boost.Beast's response parser. Every wait
// has a deadline.
class RawConnection {
public:
    // Connects to 127.0.0.1:port from `source` (another 127.x address gives
    // another client). Empty when the connection cannot be made.
    static std::optional<RawConnection> open(quint16 port, const char* source = "127.0.0.1",
                                             std::chrono::milliseconds timeout = 5s);
    RawConnection(RawConnection&& other) noexcept;
    RawConnection& operator=(RawConnection&& other) noexcept;
    RawConnection(const RawConnection&) = delete;
    ~RawConnection();

    // Sends all of `bytes`; false when the peer closed or the time ran out.
    bool send(const QByteArray& bytes, std::chrono::milliseconds timeout = 5s);
    // Reads one reply; status 0 when none came in time or the peer closed
    // first. `head` is set for an answer to a HEAD request, which has no body.
    Reply read(std::chrono::milliseconds timeout = 10s, bool head = false);
    // Whether the peer closes (or resets) the connection within the time.
    bool closedWithin(std::chrono::milliseconds timeout);
    // Waits until the peer has something to say or has closed.
    bool readableWithin(std::chrono::milliseconds timeout);
    // Sends without blocking as much as the socket takes now; -1 once the peer
    // has closed.
    qint64 sendSome(const char* data, qint64 size);

private:
    explicit RawConnection(int fd) : m_fd(fd) {}
    int m_fd = -1;
    std::string m_pending;
};

// The request line and fields of a request, with Host and the given extra
// fields ("Name: value" each); the body follows when given.
QByteArray requestBytes(const QByteArray& method, const QByteArray& target,
                        const QByteArray& body = {}, const QList<QByteArray>& fields = {},
                        bool withLength = true);

// One request on its own connection, which the request closes.
Reply request(quint16 port, const QByteArray& method, const QByteArray& target,
              const QByteArray& body = {}, const QList<QByteArray>& fields = {},
              const char* source = "127.0.0.1");
Reply get(quint16 port, const QByteArray& target, const QList<QByteArray>& fields = {});
// A photo upload as the app sends it.
Reply upload(quint16 port, const QByteArray& jpeg, const char* source = "127.0.0.1",
             const QList<QByteArray>& fields = {});

// The photo name from an upload's answer ("name.jpg"), or empty.
QString uploadedName(const Reply& reply);

} // namespace ember::wall::test
