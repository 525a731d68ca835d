#include "shell/LateHttp.h"

#include "shell/ShippedModule.h"

#include <QMetaObject>

namespace ember {

LateHttp::LateHttp(Opener open, DebugLog& log, int transferTimeoutMs)
    : m_open(std::move(open)), m_log(log), m_timeoutMs(transferTimeoutMs) {}

// The module stays loaded to the end; its client goes first, aborting what
// is under way.
LateHttp::~LateHttp() = default;

void LateHttp::send(const HttpRequest& request, std::function<void(const HttpReply&)> done) {
    if (m_real)
        return m_real->send(request, std::move(done));
    if (m_loaded) {
        // The module is missing: answered on a later turn, as every request is.
        QMetaObject::invokeMethod(
            &m_context,
            [done = std::move(done)] {
                HttpReply reply;
                reply.error = QStringLiteral("there is no HTTP client");
                done(reply);
            },
            Qt::QueuedConnection);
        return;
    }
    m_waiting.push_back({request, std::move(done)});
    if (!std::exchange(m_loadAsked, true))
        QMetaObject::invokeMethod(
            &m_context, [this] { load(); }, Qt::QueuedConnection);
}

void LateHttp::load() {
    m_loaded = true;
    QString why;
    if (const HttpFactories* make = m_open(why))
        m_real = make->makeClient(m_timeoutMs);
    else
        m_log.write(
            QStringLiteral("the HTTP module could not be loaded (%1); nothing is sent").arg(why));
    // A callback may send again, into the list: it is taken first.
    for (Waiting& w : std::exchange(m_waiting, {}))
        send(w.request, std::move(w.done));
}

QString LateHttp::moduleBeside(const QString& appDir) {
    return shippedBeside(appDir, QStringLiteral("libemberlord_http.so"));
}

LateHttp::Opener LateHttp::moduleFile(const QString& file) {
    return [file](QString& why) -> const HttpFactories* {
        const auto entry = reinterpret_cast<HttpEntry>(moduleEntry(file, kHttpEntry, why));
        return entry ? entry() : nullptr;
    };
}

} // namespace ember
