#pragma once

#include "platform/Photos.h"
#include "platform/Services.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace ember {

// What the HTTP module makes: the client on Qt Network.
struct HttpFactories {
    std::unique_ptr<HttpClient> (*makeClient)(int transferTimeoutMs);
};

// The module's one exported function, which gives its factories.
inline constexpr char kHttpEntry[] = "emberlordHttpFactories";
using HttpEntry = const HttpFactories* (*)();

// The HTTP client, made by the HTTP module on the first request: Qt Network
// and the libraries under it (Kerberos, the proxy resolver) take time to load
// and memory to hold, and a user who never uploads a photo and has no
// analytics service never needs them. The module is loaded on the event
// loop's next turn after the first request; the requests sent until then go
// out once it is there, in the order they were sent. A module that cannot be
// loaded is logged once, and every request then ends as not completed. The
// callbacks run as the module's client runs them: once per request, never
// inside send(), and not after this client is destroyed.
class LateHttp final : public HttpClient {
public:
    // Opens the module and gives its factories, or null with why it could
    // not.
    using Opener = std::function<const HttpFactories*(QString& why)>;
    LateHttp(Opener open, DebugLog& log, int transferTimeoutMs = 15000);
    ~LateHttp() override;
    LateHttp(const LateHttp&) = delete;
    LateHttp& operator=(const LateHttp&) = delete;

    void send(const HttpRequest& request, std::function<void(const HttpReply&)> done) override;
    // Whether the module has been asked for (a request was sent).
    bool loadAsked() const { return m_loadAsked; }

    // Where the module is for a program in appDir.
    static QString moduleBeside(const QString& appDir);
    // The module in that file, loaded into the process for good.
    static Opener moduleFile(const QString& file);

private:
    struct Waiting {
        HttpRequest request;
        std::function<void(const HttpReply&)> done;
    };
    void load();

    Opener m_open;
    DebugLog& m_log;
    int m_timeoutMs;
    bool m_loadAsked = false;
    bool m_loaded = false;
    std::unique_ptr<HttpClient> m_real; // once loaded, if the module was there
    std::vector<Waiting> m_waiting;
    // The later turns are queued here, and go with the client.
    QObject m_context;
};

} // namespace ember
