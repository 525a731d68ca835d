#pragma once

#include "wall/PhotoStore.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace ember::wall {

// The wall of fame as one HTML page: the photos given, newest first, with a
// link to the older ones when `older` is set and back to the newest when this
// is not the first page. It needs no script; the pictures load lazily with
// their size known, so the page does not jump as they arrive.
QByteArray renderWallPage(const std::vector<PhotoEntry>& photos,
                          const std::optional<PageCursor>& older, bool firstPage, int photoSide);

// The page address's form of a cursor ("before=<time>-<name>"), and back.
QByteArray cursorParameter(const PageCursor& cursor);
std::optional<PageCursor> parseCursor(QByteArrayView value);

// A name the server makes for a photo: 26 random letters and digits (130
// bits), so no address can be guessed from another.
QString newPhotoName();
bool isPhotoName(QByteArrayView name);

} // namespace ember::wall
