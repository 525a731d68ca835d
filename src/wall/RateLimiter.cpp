/*
 * Counts each client's uploads in a sliding window. A call to allow sweeps out idle clients when
 * due, drops the client's own expired times, then either records the new time or refuses. Refused
 * tries are not recorded, so they never lengthen the wait.
 */
#include "wall/RateLimiter.h"

namespace ember::wall {

namespace {

// An IPv4-mapped IPv6 address converts to IPv4 too, so a client counts the same over either kind
// of socket.
QString clientKey(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4)
        return QHostAddress(v4).toString();
    Q_IPV6ADDR v6 = address.toIPv6Address();
    for (int i = 8; i < 16; ++i)
        v6[i] = 0;
    return QHostAddress(v6).toString();
}

} // namespace

RateLimiter::RateLimiter(int limit, qint64 windowMs, std::size_t maxClients)
    : m_limit(limit), m_windowMs(windowMs), m_maxClients(maxClients) {}

bool RateLimiter::allow(const QHostAddress& client, qint64 nowMs, qint64* retryAfterMs) {
    if (m_limit <= 0) {
        *retryAfterMs = m_windowMs;
        return false;
    }
    // Expired counts are dropped once a window, or once a second while the
    // table is full, so a flood of new addresses costs no sweep per request.
    const qint64 sinceSweep = nowMs - m_lastSweepMs;
    if (sinceSweep >= m_windowMs || (m_uploads.size() >= m_maxClients && sinceSweep >= 1000)) {
        forgetExpired(nowMs);
        m_lastSweepMs = nowMs;
    }
    const QString key = clientKey(client);
    auto it = m_uploads.find(key);
    if (it == m_uploads.end()) {
        if (m_uploads.size() >= m_maxClients) {
            *retryAfterMs = m_windowMs;
            return false;
        }
        it = m_uploads.emplace(key, std::deque<qint64>()).first;
    }
    std::deque<qint64>& times = it->second;
    while (!times.empty() && times.front() <= nowMs - m_windowMs)
        times.pop_front();
    // With a limit of 3 and a 60000 ms window, uploads at 0, 10000 and 20000 make one at 30000
    // wait 0 + 60000 - 30000 = 30000 ms. The early return for limits below 1 keeps front() off an
    // empty queue.
    if (int(times.size()) >= m_limit) {
        *retryAfterMs = times.front() + m_windowMs - nowMs;
        return false;
    }
    times.push_back(nowMs);
    return true;
}

void RateLimiter::forgetExpired(qint64 nowMs) {
    for (auto it = m_uploads.begin(); it != m_uploads.end();) {
        // Times are appended in order, so once the newest has expired all have.
        if (it->second.empty() || it->second.back() <= nowMs - m_windowMs)
            it = m_uploads.erase(it);
        else
            ++it;
    }
}

} // namespace ember::wall
