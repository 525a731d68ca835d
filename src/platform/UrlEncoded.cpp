#include "platform/UrlEncoded.h"

#include <QList>

namespace ember {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decoded by hand: QByteArray::fromPercentEncoding turns "%zz" into a byte
// made of whatever the two characters give, where a "%" not followed by two
// hexadecimal digits is meant as itself.
QString decoded(QByteArrayView part) {
    QByteArray bytes;
    bytes.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        const char c = part[i];
        if (c == '+') {
            bytes += ' ';
        } else if (c == '%' && i + 2 < part.size() && hexValue(part[i + 1]) >= 0 &&
                   hexValue(part[i + 2]) >= 0) {
            bytes += char(hexValue(part[i + 1]) * 16 + hexValue(part[i + 2]));
            i += 2;
        } else {
            bytes += c;
        }
    }
    return QString::fromUtf8(bytes);
}

} // namespace

std::map<QString, QString> parseUrlEncoded(const QByteArray& body) {
    std::map<QString, QString> pairs;
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        const QString key = decoded(eq < 0 ? pair : pair.first(eq));
        if (key.isEmpty())
            continue;
        pairs.try_emplace(key, eq < 0 ? QString() : decoded(pair.sliced(eq + 1)));
    }
    return pairs;
}

} // namespace ember
