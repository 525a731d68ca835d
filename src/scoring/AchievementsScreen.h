#pragma once

#include "scoring/Counters.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// Lifetime counts, whole animals and badges.
class AchievementsScreen final : public Overlay {
public:
    AchievementsScreen(Node& node, AppActions& app, const LifetimeCounts& counts);

    // Fills the counts, the animals and the badges from the counters.
    void calculateAchievements();
    void calculateCows();
    void calculateChickens();
    void calculatePigs();
    void calculateAccomplishments();
    int calculations() const { return m_calculations; }

    // A number as its shortest decimal text cut to four characters, without
    // rounding: 0.0373... shows as "0.03", 1.428... as "1.42", 1 as "1".
    static QString animalText(double value);
    // How badge 1 to 12 is earned, as its hint line says it.
    static QString howToEarn(int badge);

private:
    void earn(int badge, bool earned);
    const LifetimeCounts& m_counts;
    int m_calculations = 0;
};

} // namespace ember
