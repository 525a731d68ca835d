/*
 * Builds the record of one cook from the grill's positions and finds the best of several such
 * records.
 */
#include "scoring/CookHistory.h"

#include "grill/Grill.h"

namespace ember {

CookRecord finishedCook(const Grill& grill, const QDateTime& when) {
    CookRecord cook;
    cook.time = when.toUTC();
    // The same pieces Scoring::cookEnded adds up.
    for (int n = 1; n <= kGrillCount; ++n) {
        const double points = grill.slot(n).sessionPoints();
        if (points <= 0)
            continue;
        cook.pieces.push_back({grill.captionFor(n), points});
        cook.points += points;
    }
    return cook;
}

const CookRecord* bestCook(const std::vector<CookRecord>& cooks) {
    const CookRecord* best = nullptr;
    // For points of 1200, 1200 and 900, newest first, the walk starts at 900, moves to the older
    // 1200 and, as the test is strict, stays there.
    for (auto it = cooks.rbegin(); it != cooks.rend(); ++it)
        if (!best || it->points > best->points)
            best = &*it;
    return best;
}

} // namespace ember
