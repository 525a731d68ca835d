#include "wall/RateLimiter.h"

namespace ember::wall {

namespace {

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
    : limit_(limit), windowMs_(windowMs), maxClients_(maxClients) {}

bool RateLimiter::allow(const QHostAddress& client, qint64 nowMs, qint64* retryAfterMs) {
    if (limit_ <= 0) {
        *retryAfterMs = windowMs_;
        return false;
    }
    // Expired counts are dropped once a window, or once a second while the
    // table is full, so a flood of new addresses costs no sweep per request.
    const qint64 sinceSweep = nowMs - lastSweepMs_;
    if (sinceSweep >= windowMs_ || (uploads_.size() >= maxClients_ && sinceSweep >= 1000)) {
        forgetExpired(nowMs);
        lastSweepMs_ = nowMs;
    }
    const QString key = clientKey(client);
    auto it = uploads_.find(key);
    if (it == uploads_.end()) {
        if (uploads_.size() >= maxClients_) {
            *retryAfterMs = windowMs_;
            return false;
        }
        it = uploads_.emplace(key, std::deque<qint64>()).first;
    }
    std::deque<qint64>& times = it->second;
    while (!times.empty() && times.front() <= nowMs - windowMs_)
        times.pop_front();
    if (int(times.size()) >= limit_) {
        *retryAfterMs = times.front() + windowMs_ - nowMs;
        return false;
    }
    times.push_back(nowMs);
    return true;
}

void RateLimiter::forgetExpired(qint64 nowMs) {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.empty() || it->second.back() <= nowMs - windowMs_)
            it = uploads_.erase(it);
        else
            ++it;
    }
}

} // namespace ember::wall
