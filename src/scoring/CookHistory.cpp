/*
 * Condenses a cook's scoring pieces into one record, and picks the best of many records.
 */
#include "scoring/CookHistory.h"

namespace ember {

CookRecord finishedCook(const std::vector<CookRecord::Piece>& positions, const QDateTime& when) {
    CookRecord cook;
    cook.time = when.toUTC();
    for (const CookRecord::Piece& piece : positions) {
        if (piece.points <= 0)
            continue;
        cook.pieces.push_back(piece);
        cook.points += piece.points;
    }
    return cook;
}

// The result points into cooks, so it must not outlive that vector.
const CookRecord* bestCook(const std::vector<CookRecord>& cooks) {
    const CookRecord* best = nullptr;
    // Walked oldest first, so with 80, 80, 50 the strict > keeps the second 80.
    for (auto it = cooks.rbegin(); it != cooks.rend(); ++it)
        if (!best || it->points > best->points)
            best = &*it;
    return best;
}

} // namespace ember
