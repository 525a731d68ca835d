#pragma once

#include <QByteArray>
#include <QString>

#include <map>

namespace ember {

// Reads a body in the form encoding of HTML forms and of many web services'
// replies ("status=ok&id=12&name=J%C3%BCrgen+M"): pairs split at "&", a key
// from its value at the first "=", "+" for a space, then %XX escapes, then
// UTF-8 (a byte that is not UTF-8 reads as U+FFFD). A pair without "=" has
// an empty value; a pair with an empty key is no pair. When a key comes more
// than once, its first value counts, as with QUrlQuery::queryItemValue.
std::map<QString, QString> parseUrlEncoded(const QByteArray& body);

} // namespace ember
