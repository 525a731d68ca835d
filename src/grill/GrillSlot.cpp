/*
 * Steps one position's record forward: each kind's side status is a stored string, which sideName
 * and sideNumber turn to and from 0 to 4 so that advanceSide can count.
 */
#include "grill/GrillSlot.h"

namespace ember {

using namespace values;

const QString& GrillSlot::sideName(int side) {
    static const QString* names[] = {&NotStarted, &Side1, &Side2, &Side3, &Side4};
    return *names[side];
}

int GrillSlot::sideNumber(const QString& status) {
    for (int k = 0; k <= 4; ++k)
        if (status == sideName(k))
            return k;
    return -1;
}

// With two sides, "side1" becomes "side2" and returns 2; the next call returns 0 and leaves the
// status alone.
int GrillSlot::advanceSide(MeatKind kind, int sides) {
    QString& status = m_side[int(kind)];
    const int before = sideNumber(status);
    if (before < 0 || before >= sides)
        return 0;
    status = sideName(before + 1);
    return before + 1;
}

void GrillSlot::setSideTimes(const std::optional<std::vector<double>>& times) {
    if (!times)
        return;
    // A row shorter than four leaves the later sides' times as they were.
    for (size_t k = 0; k < times->size() && k < m_sideTimes.size(); ++k)
        m_sideTimes[k] = (*times)[k];
}

void GrillSlot::addTime(double ms) {
    if (m_endTime)
        *m_endTime += ms;
}

// The side times and the end time keep their values here.
void GrillSlot::startAfresh() {
    m_sessionPoints = 0;
    m_points = 0;
    clearChoice();
    m_cookingTime = 120;
    m_tempZoomed = False;
}

void GrillSlot::clearChoice() {
    m_status = NotCooking;
    m_side.fill(NotStarted);
    m_option.fill(NotSet);
    m_doneness = NotSet;
    m_meatType = NotSet;
}

} // namespace ember
