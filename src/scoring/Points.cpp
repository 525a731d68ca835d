// Points of finished pieces, the lifetime total and the end of a cook.

#include "app/GrillBoard.h"
#include "scoring/Numbers.h"

namespace ember {

using namespace values;

namespace {

// What a finished piece earns and counts, by the option it was grilled with.
struct PieceScore {
    QString GrillSlot::*field;
    const QString& value;
    double points;
    double LifetimeCounts::*kind;
    double LifetimeCounts::*cut;
    const char* event;
};

const PieceScore kScores[] = {
    {&GrillSlot::steakType, TBone, 500, &LifetimeCounts::totalSteaks,
     &LifetimeCounts::totalSteakTBones, "T-Bone Grilled"},
    {&GrillSlot::steakType, Striploin, 400, &LifetimeCounts::totalSteaks,
     &LifetimeCounts::totalSteakStriploins, "Striploin Grilled"},
    {&GrillSlot::steakType, Ribeye, 400, &LifetimeCounts::totalSteaks,
     &LifetimeCounts::totalSteakRibeyes, "Ribeye Grilled"},
    {&GrillSlot::steakType, Tenderloin, 600, &LifetimeCounts::totalSteaks,
     &LifetimeCounts::totalSteakTenderloins, "Tenderloin Grilled"},
    {&GrillSlot::steakType, TopSirloin, 300, &LifetimeCounts::totalSteaks,
     &LifetimeCounts::totalSteakTopSirloins, "Top Sirloin Grilled"},
    {&GrillSlot::burgerSize, Size6oz, 100, &LifetimeCounts::totalBurgers,
     &LifetimeCounts::totalBurgers6oz, "6oz Burger Grilled"},
    {&GrillSlot::burgerSize, Size8oz, 100, &LifetimeCounts::totalBurgers,
     &LifetimeCounts::totalBurgers8oz, "8oz Burger Grilled"},
    {&GrillSlot::chickenType, Boneless, 200, &LifetimeCounts::totalChicken,
     &LifetimeCounts::totalChickenBoneless, "Boneless Chicken Breast Grilled"},
    {&GrillSlot::chickenType, BoneIn, 200, &LifetimeCounts::totalChicken,
     &LifetimeCounts::totalChickenBoneIn, "Bone-In Chicken Breast Grilled"},
    {&GrillSlot::porkchopType, Boneless, 200, &LifetimeCounts::totalPorkChops,
     &LifetimeCounts::totalPorkChopsBoneless, "Boneless Pork Chop Grilled"},
    {&GrillSlot::porkchopType, BoneIn, 200, &LifetimeCounts::totalPorkChops,
     &LifetimeCounts::totalPorkChopsBoneIn, "Bone-In Pork Chop Grilled"},
};

} // namespace

void GrillBoard::calculateGrillPoints(int n) {
    GrillSlot& s = slot(n);
    // The option fields are looked at in the order steak, burger, chicken,
    // pork chop; only the kind on the grill holds a value.
    for (QString GrillSlot::*field : {&GrillSlot::steakType, &GrillSlot::burgerSize,
                                      &GrillSlot::chickenType, &GrillSlot::porkchopType}) {
        for (const PieceScore& score : kScores) {
            if (score.field == field && s.*field == score.value) {
                s.points = score.points;
                counts.*score.kind += 1;
                counts.*score.cut += 1;
                sendEvent(QLatin1String(score.event));
            }
        }
    }
    s.sessionPoints = s.points;
    currentPoints += s.points;
    savePoints();
}

void GrillBoard::addPoints(double points) {
    currentPoints += points;
    savePoints();
}

void GrillBoard::savePoints() {
    totalPoints = currentPoints;
    m_myPoints->setText(wholeNumberText(totalPoints));
    soTotal->set(QStringLiteral("totalpoints"), totalPoints);
    // A failed flush is logged by the store; the total stays in the record and
    // is stored with the next save.
    soTotal->flush();
    resetGrillPoints();
    adjustPointsIcon();
}

void GrillBoard::resetGrillPoints() {
    for (GrillSlot& s : m_slots)
        s.points = 0;
}

void GrillBoard::checkAllCookingDone() {
    for (const GrillSlot& s : m_slots)
        if (s.status != NotCooking)
            return;
    adForPointsSeen = False;
    pointsEarned = 0;
    for (const GrillSlot& s : m_slots)
        pointsEarned += s.sessionPoints;
    const QString text = wholeNumberText(pointsEarned);
    element(u"completeCard_mc/pointsEarned").setText(text);
    element(u"completeCard_mc/shareScoreCard_mc/pointsEarned").setText(text);
    showCompleteCard();
    saveMeat();
    reportPoints();
}

} // namespace ember
