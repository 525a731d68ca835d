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
    if (side >= sides)
        return 0;
    return ++side;
}

void GrillSlot::setSideTimes(const std::optional<std::vector<double>>& times) {
    if (!times)
        return;
    for (size_t k = 0; k < times->size() && k < m_sideTimes.size(); ++k)
        m_sideTimes[k] = (*times)[k];
}

void GrillSlot::addTime(double ms) {
    if (m_endTime)
        *m_endTime += ms;
}

void GrillSlot::startAfresh() {
    m_sessionPoints = 0;
    m_points = 0;
    clearChoice();
    m_cookingTime = 120;
    m_tempZoomed = false;
}

void GrillSlot::clearChoice() {
    m_status = PositionStatus::NotCooking;
    m_side.fill(0);
    m_option.fill(nullptr);
    m_doneness.reset();
    m_meatType.reset();
}

} // namespace ember
