/*
 * Turns the lifetime counters into the texts and lit badges of the achievements screen.
 * Construction only wires the taps; the figures appear when calculateAchievements runs, and it has
 * to run again after the counters change. A badge's alpha is the shared state: the calculation
 * raises it to 1, and a tap reads it back to tell whether the badge is earned.
 */
#include "scoring/AchievementsScreen.h"

#include "scoring/Numbers.h"

#include <QLocale>

namespace ember {

// The counters and the app are held by reference, so both must outlive the screen's use of them.
AchievementsScreen::AchievementsScreen(Node& node, AppActions& app, const LifetimeCounts& counts)
    : Overlay(node), m_counts(counts) {
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Achievements); });
    // A tap on a badge says, in the line that fades, how it is earned and
    // whether it is.
    for (int badge = 1; badge <= 12; ++badge)
        tapButton(QStringLiteral("achievement%1_mc").arg(badge), [this, &app, badge] {
            // Read at the time of the tap from the badge itself, not from the counters, so the
            // message agrees with what is on screen.
            const bool earned = element(QStringLiteral("achievement%1_mc").arg(badge)).alpha() >= 1;
            app.showMessage(howToEarn(badge) + (earned ? QStringLiteral(": earned!") : QString()));
        });
}

// The rules stand in badge order and must be kept in step with the conditions in
// calculateAccomplishments.
QString AchievementsScreen::howToEarn(int badge) {
    static const char* const kRules[] = {
        "Grill your first steak, pork chop or chicken",
        "Grill 10 pieces",
        "Grill 20 pieces",
        "Grill 50 pieces",
        "Grill 10 burgers",
        "Grill 20 pork chops",
        "Grill every steak cut once",
        "Grill a steak, a pork chop and a chicken",
        "Grill 50 chicken breasts",
        "Grill 70 pork chops",
        "Grill 100 steaks",
        "Grill 5 chicken breasts, 70 pork chops and 100 steaks",
    };
    // Badge 1 reads index 0 and badge 12 index 11; 0 or 13 gives an empty text.
    if (badge < 1 || badge > int(std::size(kRules)))
        return {};
    return QString::fromLatin1(kRules[badge - 1]);
}

QString AchievementsScreen::animalText(double value) {
    // Fixed notation with the fewest digits that read back as the same number.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // The decimal point is one of the four characters: 12.34 shows as "12.3". Fixed notation
    // matters here, since 1/300 must be cut to "0.00" and not lose an exponent.
    return text.left(4);
}

void AchievementsScreen::calculateAchievements() {
    ++m_calculations;
    const LifetimeCounts& c = m_counts;
    const struct {
        const char16_t* field;
        double value;
    } rows[] = {
        {u"tbone", c.totalSteakTBones},
        {u"striploin", c.totalSteakStriploins},
        {u"ribeye", c.totalSteakRibeyes},
        {u"tenderloin", c.totalSteakTenderloins},
        {u"topsirloin", c.totalSteakTopSirloins},
        {u"burger6oz", c.totalBurgers6oz},
        {u"burger8oz", c.totalBurgers8oz},
        {u"chickenboneless", c.totalChickenBoneless},
        {u"chickenbonein", c.totalChickenBoneIn},
        {u"porkchopboneless", c.totalPorkChopsBoneless},
        {u"porkchopbonein", c.totalPorkChopsBoneIn},
        {u"totalConsumption", c.totalMeat},
    };
    for (const auto& r : rows)
        element(r.field).setText(wholeNumberText(r.value));
    calculateCows();
    calculateChickens();
    calculatePigs();
    calculateAccomplishments();
}

// One cow is 100 steaks, 300 small burgers or 250 large ones. The shares are added before the text
// is cut: 100 steaks and 150 6 oz burgers show as "1.5".
void AchievementsScreen::calculateCows() {
    const LifetimeCounts& c = m_counts;
    element(u"totalCows")
        .setText(
            animalText(c.totalSteaks / 100 + c.totalBurgers6oz / 300 + c.totalBurgers8oz / 250));
}

void AchievementsScreen::calculateChickens() {
    const LifetimeCounts& c = m_counts;
    element(u"totalChickens")
        .setText(animalText((c.totalChickenBoneless + c.totalChickenBoneIn) / 5));
}

void AchievementsScreen::calculatePigs() {
    const LifetimeCounts& c = m_counts;
    element(u"totalPigs")
        .setText(animalText((c.totalPorkChopsBoneless + c.totalPorkChopsBoneIn) / 70));
}

// An unearned badge keeps whatever alpha it has.
void AchievementsScreen::earn(int badge, bool earned) {
    // A badge once lit is never dimmed again.
    if (earned)
        element(QStringLiteral("achievement%1_mc").arg(badge)).setAlpha(1);
}

// The conditions are independent, so one run can light several badges: 70 pork chops light 1, 6
// and 10.
void AchievementsScreen::calculateAccomplishments() {
    const LifetimeCounts& c = m_counts;
    const double steaks = c.totalSteaks;
    const double burgers = c.totalBurgers6oz + c.totalBurgers8oz;
    const double chicken = c.totalChickenBoneless + c.totalChickenBoneIn;
    const double porkChops = c.totalPorkChopsBoneless + c.totalPorkChopsBoneIn;
    const double pieces = c.totalMeat;
    earn(1, steaks >= 1 || porkChops >= 1 || chicken >= 1);
    earn(2, pieces >= 10);
    earn(3, pieces >= 20);
    earn(4, pieces >= 50);
    earn(5, burgers >= 10);
    earn(6, porkChops >= 20);
    // Each cut is tested by itself; five T-bones alone do not earn this.
    earn(7, c.totalSteakTBones >= 1 && c.totalSteakStriploins >= 1 && c.totalSteakRibeyes >= 1 &&
                c.totalSteakTenderloins >= 1 && c.totalSteakTopSirloins >= 1);
    earn(8, steaks >= 1 && porkChops >= 1 && chicken >= 1);
    earn(9, chicken >= 50);
    earn(10, porkChops >= 70);
    earn(11, steaks >= 100);
    // These are the amounts that make one whole chicken, pig and cow above, but burgers, which add
    // to the cow figure, do not count here.
    earn(12, chicken >= 5 && porkChops >= 70 && steaks >= 100);
}

} // namespace ember
