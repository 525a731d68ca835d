// The HTTP module, libemberlord_http.so: the HTTP client on Qt Network,
// loaded by the program on its first request (shell/LateHttp.h).
#include "shell/DesktopHttp.h"
#include "shell/LateHttp.h"

namespace {

std::unique_ptr<ember::HttpClient> makeClient(int transferTimeoutMs) {
    return std::make_unique<ember::DesktopHttpClient>(transferTimeoutMs);
}

const ember::HttpFactories kFactories{makeClient};

} // namespace

extern "C" __attribute__((visibility("default"))) const ember::HttpFactories*
emberlordHttpFactories() {
    return &kFactories;
}
