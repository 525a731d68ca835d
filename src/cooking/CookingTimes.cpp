/*
 * Holds the grilling times as fixed tables, one for each kind of meat, and looks up the row for a
 * choice. The four public functions differ only in the table they pass to the shared search and in
 * whether they give a second key. A choice without a row yields nothing, which
 * GrillBoard::writeSideTimes takes as leaving the position's times unchanged.
 */
#include "cooking/CookingTimes.h"

#include "grill/Values.h"

namespace ember {

using namespace values;

namespace {

struct Row {
    // The keys are referred to, not copied, so the strings behind them must outlive the tables,
    // which last until the program ends.
    const QString& key1;
    const QString* key2; // the cut, for steaks
    std::vector<double> sides;
};

// Seconds per side. Most are whole or half minutes plus two seconds, so that
// the first tick, a second after the start, shows the round figure.
const std::vector<Row>& steakTable() {
    // Built on the first call. As an example of the extra two seconds, a tick slightly over one
    // second into 122 leaves just under 121, which countdownText floors to 120 and shows as 2:00.
    static const std::vector<Row> rows = {
        {BlueRare, &TBone, {122, 122, 62, 62}},
        {BlueRare, &Striploin, {92, 92, 62, 62}},
        {BlueRare, &Ribeye, {92, 92, 62, 62}},
        {BlueRare, &Tenderloin, {122, 122, 122, 122}},
        {BlueRare, &TopSirloin, {92, 92, 62, 62}},
        {Rare, &TBone, {122, 122, 122, 122}},
        {Rare, &Striploin, {122, 122, 32, 32}},
        {Rare, &Ribeye, {122, 122, 32, 32}},
        {Rare, &Tenderloin, {122, 122, 122, 122}},
        {Rare, &TopSirloin, {122, 122, 62, 62}},
        {MediumRare, &TBone, {120, 120, 240, 240}},
        {MediumRare, &Striploin, {122, 122, 62, 62}},
        {MediumRare, &Ribeye, {122, 122, 62, 62}},
        {MediumRare, &Tenderloin, {122, 122, 272, 272}},
        {MediumRare, &TopSirloin, {122, 122, 122, 122}},
        {Medium, &TBone, {122, 122, 360, 360}},
        {Medium, &Striploin, {122, 122, 122, 122}},
        {Medium, &Ribeye, {122, 122, 122, 122}},
        {Medium, &Tenderloin, {122, 122, 300, 300}},
        {Medium, &TopSirloin, {122, 122, 167, 167}},
        {MediumWell, &TBone, {122, 122, 422, 422}},
        {MediumWell, &Striploin, {122, 122, 212, 212}},
        {MediumWell, &Ribeye, {122, 122, 212, 212}},
        {MediumWell, &Tenderloin, {122, 122, 362, 362}},
        {MediumWell, &TopSirloin, {122, 122, 212, 212}},
        {WellDone, &TBone, {122, 122, 482, 482}},
        {WellDone, &Striploin, {122, 122, 242, 242}},
        {WellDone, &Ribeye, {122, 122, 242, 242}},
        {WellDone, &Tenderloin, {122, 122, 422, 422}},
        {WellDone, &TopSirloin, {122, 122, 242, 242}},
    };
    return rows;
}

const std::vector<Row>& burgerTable() {
    static const std::vector<Row> rows = {{Size6oz, nullptr, {362, 362}},
                                          {Size8oz, nullptr, {542, 542}}};
    return rows;
}

const std::vector<Row>& chickenTable() {
    // Two times to a row, matching the two sides that Cooking.cpp gives chicken. The bone-in row
    // is a short first side of 62 seconds and a long second one of 1802, just over half an hour.
    static const std::vector<Row> rows = {{Boneless, nullptr, {422, 422}},
                                          {BoneIn, nullptr, {62, 1802}}};
    return rows;
}

const std::vector<Row>& porkChopTable() {
    // Uses the same keys as the chicken table but has four sides to a row, so the two cannot be
    // merged without a further key.
    static const std::vector<Row> rows = {{Boneless, nullptr, {122, 122, 182, 182}},
                                          {BoneIn, nullptr, {122, 122, 242, 242}}};
    return rows;
}

// Returns a copy of the first matching row. A null key2 means that key1 alone decides; a non-null
// one may only be used with a table whose rows all have a second key, as it is dereferenced. Rare
// with Ribeye passes the BlueRare rows and two Rare ones, then gives 122, 122, 32, 32.
std::optional<std::vector<double>> find(const std::vector<Row>& table, const QString& key1,
                                        const QString* key2 = nullptr) {
    for (const Row& r : table)
        if (r.key1 == key1 && (!key2 || *r.key2 == *key2))
            return r.sides;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<double>> steakSideTimes(const QString& doneness, const QString& cut) {
    // The address of cut is never null, so both keys must match.
    return find(steakTable(), doneness, &cut);
}
std::optional<std::vector<double>> burgerSideTimes(const QString& size) {
    return find(burgerTable(), size);
}
std::optional<std::vector<double>> chickenSideTimes(const QString& option) {
    return find(chickenTable(), option);
}
std::optional<std::vector<double>> porkChopSideTimes(const QString& option) {
    return find(porkChopTable(), option);
}

} // namespace ember
