#pragma once

#include "platform/Services.h"

#include <vector>

namespace ember {

class Grill;

// The cook that has just ended: the pieces that earned points in it, each
// named as its caption names it, with their points and the cook's sum, at the
// given time. Read from the positions before the reset after the cook
// clears them.
CookRecord finishedCook(const Grill& grill, const QDateTime& when);

// The cook with the most points; of equal ones the earliest, which held the
// record first. Null when there are none. cooks are newest first.
const CookRecord* bestCook(const std::vector<CookRecord>& cooks);

} // namespace ember
