#pragma once

#include "wall/PhotoStore.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ember::wall {

// The languages the page is written in: English, its own, and each with a
// compiled translation among the server's resources (wall_de.qm …).
const std::vector<QString>& wallLanguages();

// The language of the page for a request's Accept-Language field ("de-AT,
// de;q=0.9, en;q=0.5"): the one of the highest weight the page is written
// in, the earlier on a tie, by its primary tag; "*" and an empty or unknown
// field give English, and q=0 refuses a language.
QString pageLanguage(QByteArrayView acceptLanguage);

// The wall of fame as one HTML page in the given language (one of
// wallLanguages()): the photos given, newest first, with a link to the older
// ones when `older` is set and back to the newest when this is not the first
// page. It needs no script; the pictures load lazily with their size known,
// so the page does not jump as they arrive.
QByteArray renderWallPage(const std::vector<PhotoEntry>& photos,
                          const std::optional<PageCursor>& older, bool firstPage, int photoSide,
                          const QString& language = QStringLiteral("en"));

// The page address's form of a cursor ("before=<time>-<name>"), and back.
QByteArray cursorParameter(const PageCursor& cursor);
std::optional<PageCursor> parseCursor(QByteArrayView value);

// A name the server makes for a photo: 26 random letters and digits (130
// bits), so no address can be guessed from another.
QString newPhotoName();
bool isPhotoName(QByteArrayView name);

} // namespace ember::wall
