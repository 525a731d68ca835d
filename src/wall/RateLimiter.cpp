/*
 * Counts amounts per client key over a sliding window and decides whether another amount fits.
 * Both allow and wouldAllow lock the mutex, then go through find, which drops expired entries,
 * before fits compares the total with the limit. The map and the recency list hold the same keys,
 * and a client's total is the sum of its counted entries, so a change to one side must be made to
 * the other.
 */
#include "wall/RateLimiter.h"

namespace ember::wall {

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

bool inSubnets(const QHostAddress& address, const Subnets& subnets) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    const QHostAddress plain = isV4 ? QHostAddress(v4) : address;
    for (const auto& subnet : subnets)
        if (plain.isInSubnet(subnet))
            return true;
    return false;
}

// At least one slot, so that the eviction in find has a front entry to drop.
RateLimiter::RateLimiter(qint64 limit, qint64 windowMs, std::size_t maxClients)
    : m_limit(limit), m_windowMs(windowMs), m_maxClients(std::max<std::size_t>(1, maxClients)) {}

RateLimiter::Client* RateLimiter::find(const QString& key, qint64 nowMs, bool create) {
    auto it = m_clients.find(key);
    if (it == m_clients.end()) {
        if (!create)
            return nullptr;
        if (m_clients.size() >= m_maxClients) {
            // The key is read from the list's front, so the map entry goes first and the list node
            // after it.
            m_clients.erase(m_recency.front());
            m_recency.pop_front();
        }
        it = m_clients.emplace(key, Client()).first;
        it->second.recency = m_recency.insert(m_recency.end(), key);
    } else {
        // Splicing moves the node without invalidating the stored iterator.
        m_recency.splice(m_recency.end(), m_recency, it->second.recency);
    }
    expire(it->second, nowMs);
    return &it->second;
}

void RateLimiter::expire(Client& client, qint64 nowMs) const {
    // Entries stand in the order they were counted, so the loop stops at the first one still
    // inside the window.
    while (!client.counted.empty() && client.counted.front().atMs <= nowMs - m_windowMs) {
        client.total -= client.counted.front().amount;
        client.counted.pop_front();
    }
}

bool RateLimiter::fits(Client& client, qint64 nowMs, qint64 amount, qint64* retryAfterMs) const {
    if (m_limit <= 0 || amount > m_limit) {
        *retryAfterMs = m_windowMs;
        return false;
    }
    if (client.total + amount <= m_limit)
        return true;
    // The time until enough of the window has passed for `amount` to fit.
    qint64 freed = m_limit - client.total;
    // With a limit of 10, entries of 4 and 5 and an amount of 3, freed starts at 1 and reaches 5
    // at the first entry, so the wait lasts until that entry expires.
    for (const Counted& c : client.counted) {
        freed += c.amount;
        if (freed >= amount) {
            *retryAfterMs = std::max<qint64>(1, c.atMs + m_windowMs - nowMs);
            return false;
        }
    }
    *retryAfterMs = m_windowMs;
    return false;
}

bool RateLimiter::allow(const QHostAddress& client, qint64 nowMs, qint64* retryAfterMs,
                        qint64 amount) {
    const std::lock_guard lock(m_mutex);
    Client* c = find(clientKey(client), nowMs, true);
    if (!fits(*c, nowMs, amount, retryAfterMs))
        return false;
    c->counted.push_back({nowMs, amount});
    c->total += amount;
    return true;
}

bool RateLimiter::wouldAllow(const QHostAddress& client, qint64 nowMs, qint64 amount,
                             qint64* retryAfterMs) {
    const std::lock_guard lock(m_mutex);
    Client* c = find(clientKey(client), nowMs, false);
    if (!c) {
        // An unknown client is judged as an empty one, so asking neither adds an entry nor evicts
        // anyone.
        Client none;
        return fits(none, nowMs, amount, retryAfterMs);
    }
    return fits(*c, nowMs, amount, retryAfterMs);
}

void RateLimiter::refund(const QHostAddress& client, qint64 atMs, qint64 amount) {
    const std::lock_guard lock(m_mutex);
    auto it = m_clients.find(clientKey(client));
    if (it == m_clients.end())
        return;
    std::deque<Counted>& counted = it->second.counted;
    for (auto c = counted.rbegin(); c != counted.rend(); ++c) {
        if (c->atMs == atMs && c->amount == amount) {
            it->second.total -= amount;
            // A reverse iterator's base is one element further on, hence the step before
            // converting it.
            counted.erase(std::next(c).base());
            return;
        }
    }
}

} // namespace ember::wall
