#pragma once

#include "scoring/Counters.h"
#include "screens/AppActions.h"
#include "screens/Overlay.h"

namespace ember {

// What a badge's goal counts.
enum class Tally {
    AllPieces,  // every piece: the total counter
    Kind,       // the kind's own counter
    KindPieces, // the counters of the kind's pieces, added up
    EachPiece,  // each of the kind's pieces on its own
};

// A count and the least of it that reaches the goal.
struct BadgeGoal {
    Tally tally = Tally::AllPieces;
    MeatKind kind = MeatKind::Steak; // not looked at for AllPieces
    double threshold = 1;

    // The same count with another threshold.
    constexpr BadgeGoal atLeast(double n) const { return {tally, kind, n}; }
    bool reachedBy(const LifetimeCounts& counts) const;
};

// A badge: the goals that earn it and the hint that says how. In the hint,
// %1, %2 ... stand for the goals' thresholds in their order, so the wording
// and the rule cannot disagree on a number; a goal of 1 is said in words
// ("first", "a", "once") and needs none.
struct Badge {
    bool anyGoal = false; // earned by any one of its goals; otherwise by all
    std::vector<BadgeGoal> goals;
    const char* hint = "";

    bool earnedBy(const LifetimeCounts& counts) const;
    QString howToEarn() const;
};

// Lifetime counts, whole animals and badges.
class AchievementsScreen final : public Overlay {
public:
    AchievementsScreen(Node& node, AppActions& app, const LifetimeCounts& counts);

    // The badges, in the order of their clips achievement1_mc, achievement2_mc ...
    static const std::vector<Badge>& badges();

    // Fills the counts, the animals and the badges from the counters.
    void calculateAchievements();
    void calculateAnimals();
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
