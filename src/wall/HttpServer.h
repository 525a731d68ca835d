#pragma once

#include "wall/Http.h"

#include <QTcpServer>

#include <unordered_map>

namespace ember::wall {

class HttpConnection;

// HTTP/1.1 on Qt's event loop: Qt Network owns the sockets, Boost.Beast's
// parser reads the requests, and the server holds every limit itself, which
// Qt HttpServer 6.4 cannot: the body's size is judged from the head before any
// of it is read, each phase of a request has its own deadline, and
// connections past the limit are answered 503 and closed.
class HttpServer final : public QTcpServer {
public:
    HttpServer(HttpHandler& handler, const HttpLimits& limits);
    ~HttpServer() override;

    int openConnections() const { return m_active; }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class HttpConnection;
    void closed(const HttpConnection* connection, bool refused, const QString& client);

    HttpHandler& m_handler;
    HttpLimits m_limits;
    int m_active = 0;
    int m_refusing = 0;
    // Connections served per client key.
    std::unordered_map<QString, int> m_perClient;
};

} // namespace ember::wall
