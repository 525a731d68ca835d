// The form-encoded reply parser on a body of any content.
//
// Promises: no pair has an empty key, and the pairs read, encoded again,
// read as the same pairs.

#include "FuzzSupport.h"

#include "platform/UrlEncoded.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace ember;
    using namespace ember::fuzz;
    const std::map<QString, QString> pairs = parseUrlEncoded(bytesOf(data, size));
    QByteArray encoded;
    for (const auto& [key, value] : pairs) {
        check(!key.isEmpty(), "no pair has an empty key");
        if (!encoded.isEmpty())
            encoded += '&';
        encoded += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    check(parseUrlEncoded(encoded) == pairs, "the pairs encoded again read as themselves",
          QString::fromLatin1(encoded));
    return 0;
}
