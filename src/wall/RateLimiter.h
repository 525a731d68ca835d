#pragma once

#include <QHostAddress>

#include <deque>
#include <unordered_map>

namespace ember::wall {

// At most `limit` uploads per client in any sliding minute. Clients are
// addresses; an IPv6 client is its /64, the block one subscriber usually
// holds. The counts live only in memory: nothing about a client is stored.
class RateLimiter {
public:
    // `maxClients` bounds the memory; when that many clients are being
    // counted, a new one is refused until old counts expire.
    RateLimiter(int limit, qint64 windowMs, std::size_t maxClients = 100000);

    // Counts an upload at `nowMs` when the client is under its limit. When it
    // is not, returns false and sets `retryAfterMs` to when it will be.
    bool allow(const QHostAddress& client, qint64 nowMs, qint64* retryAfterMs);

private:
    void forgetExpired(qint64 nowMs);

    int m_limit;
    qint64 m_windowMs;
    std::size_t m_maxClients;
    std::unordered_map<QString, std::deque<qint64>> m_uploads;
    qint64 m_lastSweepMs = 0;
};

} // namespace ember::wall
