/*
 * Carries out the longer steps of a position's record: both restore and startAfresh go through
 * clearChoice before they set values of their own.
 */
#include "grill/GrillSlot.h"

namespace ember {

const PieceInfo* GrillSlot::chosenPiece() const {
    for (const PieceInfo* piece : m_option)
        if (piece)
            return piece;
    return nullptr;
}

int GrillSlot::advanceSide(MeatKind kind, int sides) {
    int& side = m_side.at(int(kind));
    // With two sides the calls return 1, 2, then 0; the status stays at 2, so further calls also
    // return 0.
    if (side >= sides)
        return 0;
    return ++side;
}

void GrillSlot::setSideTimes(const std::optional<std::vector<double>>& times) {
    if (!times)
        return;
    // A row shorter than four leaves the later sides' earlier times in place; entries past the
    // fourth are ignored.
    for (size_t k = 0; k < times->size() && k < m_sideTimes.size(); ++k)
        m_sideTimes[k] = (*times)[k];
}

void GrillSlot::addTime(double ms) {
    if (m_endTime)
        *m_endTime += ms;
}

void GrillSlot::restore(const PieceInfo& piece, std::optional<Doneness> doneness, int side,
                        bool cooking, const std::array<std::optional<double>, 4>& sideTimes,
                        int cookingTime, std::optional<double> endTime, double sessionPoints) {
    // Must come first: it empties every kind's option, so the restored piece is the only one
    // chosen.
    clearChoice();
    m_meatType = piece.kind;
    m_option.at(int(piece.kind)) = &piece;
    m_doneness = doneness;
    m_side.at(int(piece.kind)) = side;
    m_status = cooking ? PositionStatus::Cooking : PositionStatus::NotCooking;
    m_sideTimes = sideTimes;
    m_cookingTime = cookingTime;
    m_endTime = endTime;
    m_sessionPoints = sessionPoints;
    m_points = 0;
}

void GrillSlot::startAfresh() {
    m_sessionPoints = 0;
    m_points = 0;
    clearChoice();
    m_cookingTime = 120;
    m_tempZoomed = false;
}

// The side times, side length, end time and points stay as they are.
void GrillSlot::clearChoice() {
    m_status = PositionStatus::NotCooking;
    m_side.fill(0);
    m_option.fill(nullptr);
    m_doneness.reset();
    m_meatType.reset();
}

} // namespace ember
