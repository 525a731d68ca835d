#pragma once

#include <QHostAddress>

#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ember::wall {

// At most `limit` units (uploads, or stored bytes) per client in any sliding
// window. Clients are addresses; an IPv6 client is its /64, the block one
// subscriber usually holds. The counts live only in memory: nothing about a
// client is stored. Safe to use from several threads.
class RateLimiter {
public:
    // `maxClients` bounds the memory; when that many clients are being
    // counted, the one seen least recently is forgotten to make room, so a
    // flood of new addresses cannot lock everyone else out.
    RateLimiter(qint64 limit, qint64 windowMs, std::size_t maxClients = 100000);

    // Counts `amount` at `nowMs` when the client stays within its limit. When
    // it would not, returns false and sets `retryAfterMs` to when it will.
    bool allow(const QHostAddress& client, qint64 nowMs, qint64* retryAfterMs, qint64 amount = 1);
    // Whether `amount` more would fit now, without counting it.
    bool wouldAllow(const QHostAddress& client, qint64 nowMs, qint64 amount, qint64* retryAfterMs);
    // Takes back what `allow` counted at `atMs`, for work that came to nothing.
    void refund(const QHostAddress& client, qint64 atMs, qint64 amount = 1);

private:
    struct Counted {
        qint64 atMs;
        qint64 amount;
    };
    struct Client {
        std::deque<Counted> counted;
        qint64 total = 0;
        std::list<QString>::iterator recency;
    };

    Client* find(const QString& key, qint64 nowMs, bool create);
    void expire(Client& client, qint64 nowMs) const;
    bool fits(Client& client, qint64 nowMs, qint64 amount, qint64* retryAfterMs) const;

    qint64 m_limit;
    qint64 m_windowMs;
    std::size_t m_maxClients;
    std::mutex m_mutex;
    std::unordered_map<QString, Client> m_clients;
    // Least recently seen first.
    std::list<QString> m_recency;
};

// The key a client is counted under: an IPv4 address (also in its mapped IPv6
// form), or an IPv6 address's /64.
QString clientKey(const QHostAddress& address);

// Addresses and prefixes, as --trusted-proxy gives them.
using Subnets = std::vector<std::pair<QHostAddress, int>>;
// Whether the address is in one of them, an IPv4 address also in its mapped
// IPv6 form (as a dual-stack socket sees it).
bool inSubnets(const QHostAddress& address, const Subnets& subnets);

} // namespace ember::wall
