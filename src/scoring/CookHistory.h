#pragma once

#include "platform/Services.h"

#include <vector>

namespace ember {

// The cook that has just ended, at the given time: of the positions' pieces
// (each named as its caption names it, with the points it earned in the cook)
// those that earned points, and their sum. Read from the positions before the
// reset after the cook clears them.
CookRecord finishedCook(const std::vector<CookRecord::Piece>& positions, const QDateTime& when);

// The cook with the most points; of equal ones the earliest, which held the
// record first. Null when there are none. cooks are newest first.
const CookRecord* bestCook(const std::vector<CookRecord>& cooks);

} // namespace ember
