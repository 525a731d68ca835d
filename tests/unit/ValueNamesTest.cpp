// The one conversion of the typed state to its written names, and back from
// the names the catalogue file uses.

#include "CookHarness.h"

namespace ember::test {
namespace {

// Checks the text form of the typed cooking state in both directions. Values are first compared
// with the literal text they must be written as, then the catalogue's pieces with their expected
// option strings, and last the reading functions are fed what the writing functions produce. The
// literals in the first test pin the spelling, which is why the round trips in the last one can
// build their input with valueName itself.
TEST(ValueNames, EveryValueIsWrittenExactly) {
    const struct {
        QString written;
        const char* expected;
    } rows[] = {
        {valueName(MeatKind::Steak), "Steak"},
        {valueName(MeatKind::Burger), "Burger"},
        {valueName(MeatKind::Chicken), "Chicken"},
        {valueName(MeatKind::PorkChop), "PorkChop"},
        {valueName(std::optional<MeatKind>()), "NotSet"},
        {valueName(Doneness::BlueRare), "BlueRare"},
        {valueName(Doneness::Rare), "Rare"},
        {valueName(Doneness::MediumRare), "MediumRare"},
        {valueName(Doneness::Medium), "Medium"},
        {valueName(Doneness::MediumWell), "MediumWell"},
        {valueName(Doneness::WellDone), "WellDone"},
        {valueName(std::optional<Doneness>()), "NotSet"},
        {valueName(PositionStatus::NotCooking), "NotCooking"},
        {valueName(PositionStatus::Cooking), "Cooking"},
        {valueName(BannerState::Start), "START"},
        {valueName(BannerState::Counting), "counting"},
        {valueName(BannerState::Flip), "FLIP"},
        {valueName(BannerState::Done), "DONE"},
        {sideName(0), "NotStarted"},
        {sideName(1), "side1"},
        {sideName(2), "side2"},
        {sideName(3), "side3"},
        {sideName(4), "side4"},
        {flagName(true), "true"},
        {flagName(false), "false"},
        {notSetName(), "NotSet"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.written, QLatin1String(r.expected));
}

TEST(ValueNames, EveryPieceNamesItsOptionExactly) {
    // Keyed by icon because options repeat: "boneless" belongs to both chickenboneless and
    // porkchopboneless.
    const std::map<QString, QString> options = {
        {"tbone", "tbone"},           {"striploin", "striploin"},
        {"ribeye", "ribeye"},         {"tenderloin", "tenderloin"},
        {"topsirloin", "topsirloin"}, {"burger6oz", "6oz"},
        {"burger8oz", "8oz"},         {"chickenboneless", "boneless"},
        {"chickenbonein", "bonein"},  {"porkchopboneless", "boneless"},
        {"porkchopbonein", "bonein"},
    };
    // Comparing whole maps catches a missing piece, an extra one and a changed option alike.
    std::map<QString, QString> read;
    for (const PieceInfo& p : testCatalogue().pieces())
        read[p.icon] = p.option;
    EXPECT_EQ(read, options);
}

TEST(ValueNames, TheCatalogueNamesReadBackAndNothingElseDoes) {
    for (MeatKind k : {MeatKind::Steak, MeatKind::Burger, MeatKind::Chicken, MeatKind::PorkChop})
        EXPECT_EQ(meatKindNamed(valueName(k)), k);
    for (const DonenessInfo& d : testCatalogue().doneness())
        EXPECT_EQ(donenessNamed(valueName(d.value)), d.value);
    // Without this count the loop above would pass on an empty list.
    EXPECT_EQ(testCatalogue().doneness().size(), 6u);
    // Reading is exact: a change of case, a trailing space or an inner space is enough to give
    // nullopt. "NotSet" is written for an empty optional but is not read back as a value.
    for (const char* stray : {"", "steak", "NotSet", "Steak ", "mediumrare", "Medium Rare"}) {
        EXPECT_EQ(meatKindNamed(QString::fromLatin1(stray)), std::nullopt) << stray;
        EXPECT_EQ(donenessNamed(QString::fromLatin1(stray)), std::nullopt) << stray;
    }
    for (BannerState b :
         {BannerState::Start, BannerState::Counting, BannerState::Flip, BannerState::Done})
        EXPECT_EQ(bannerStateNamed(valueName(b)), b);
    // Case counts here too: "FLIP" is read back, "Flip" is not.
    for (const char* stray : {"", "start", "Flip", "DONE ", "1:30"})
        EXPECT_EQ(bannerStateNamed(QString::fromLatin1(stray)), std::nullopt) << stray;
}

} // namespace
} // namespace ember::test
