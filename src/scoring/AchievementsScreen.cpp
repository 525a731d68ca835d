#include "scoring/AchievementsScreen.h"

#include "platform/Numbers.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace ember {

bool BadgeGoal::reachedBy(const LifetimeCounts& counts) const {
    switch (tally) {
    case Tally::AllPieces:
        return counts.total() >= threshold;
    case Tally::Kind:
        return counts.kind(kind) >= threshold;
    case Tally::KindPieces:
        return counts.piecesOf(kind) >= threshold;
    case Tally::EachPiece: {
        const std::vector<const PieceInfo*> pieces = counts.catalogue().piecesOf(kind);
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](const PieceInfo* p) { return counts.piece(*p) >= threshold; });
    }
    }
    return false;
}

bool Badge::earnedBy(const LifetimeCounts& counts) const {
    const auto reached = [&counts](const BadgeGoal& g) { return g.reachedBy(counts); };
    return anyGoal ? std::any_of(goals.begin(), goals.end(), reached)
                   : std::all_of(goals.begin(), goals.end(), reached);
}

QString Badge::howToEarn() const {
    QString text = QCoreApplication::translate("badges", hint);
    for (size_t i = 0; i < goals.size(); ++i)
        text.replace(u'%' + QString::number(i + 1), wholeNumberText(goals[i].threshold));
    return text;
}

namespace {

// What the badges count, each at least once. Steaks are counted by their
// kind's counter, the other kinds by their pieces' counters, as the badges
// have always been earned.
constexpr BadgeGoal kPieces{Tally::AllPieces, MeatKind::Steak};
constexpr BadgeGoal kSteaks{Tally::Kind, MeatKind::Steak};
constexpr BadgeGoal kEverySteakCut{Tally::EachPiece, MeatKind::Steak};
constexpr BadgeGoal kBurgers{Tally::KindPieces, MeatKind::Burger};
constexpr BadgeGoal kChicken{Tally::KindPieces, MeatKind::Chicken};
constexpr BadgeGoal kPorkChops{Tally::KindPieces, MeatKind::PorkChop};

} // namespace

const std::vector<Badge>& AchievementsScreen::badges() {
    static const std::vector<Badge> kBadges = {
        {true,
         {kSteaks, kPorkChops, kChicken},
         QT_TRANSLATE_NOOP("badges", "Grill your first steak, pork chop or chicken")},
        {false, {kPieces.atLeast(10)}, QT_TRANSLATE_NOOP("badges", "Grill %1 pieces")},
        {false, {kPieces.atLeast(20)}, QT_TRANSLATE_NOOP("badges", "Grill %1 pieces")},
        {false, {kPieces.atLeast(50)}, QT_TRANSLATE_NOOP("badges", "Grill %1 pieces")},
        {false, {kBurgers.atLeast(10)}, QT_TRANSLATE_NOOP("badges", "Grill %1 burgers")},
        {false, {kPorkChops.atLeast(20)}, QT_TRANSLATE_NOOP("badges", "Grill %1 pork chops")},
        {false, {kEverySteakCut}, QT_TRANSLATE_NOOP("badges", "Grill every steak cut once")},
        {false,
         {kSteaks, kPorkChops, kChicken},
         QT_TRANSLATE_NOOP("badges", "Grill a steak, a pork chop and a chicken")},
        {false, {kChicken.atLeast(50)}, QT_TRANSLATE_NOOP("badges", "Grill %1 chicken breasts")},
        {false, {kPorkChops.atLeast(70)}, QT_TRANSLATE_NOOP("badges", "Grill %1 pork chops")},
        {false, {kSteaks.atLeast(100)}, QT_TRANSLATE_NOOP("badges", "Grill %1 steaks")},
        {false,
         {kChicken.atLeast(5), kPorkChops.atLeast(70), kSteaks.atLeast(100)},
         QT_TRANSLATE_NOOP("badges", "Grill %1 chicken breasts, %2 pork chops and %3 steaks")},
    };
    return kBadges;
}

AchievementsScreen::AchievementsScreen(Node& node, AppActions& app, const LifetimeCounts& counts)
    : Overlay(node), m_counts(counts) {
    // Every field the catalogue names is looked up now, so that one the
    // layout lacks stops start-up instead of the first fill.
    for (const PieceInfo& p : counts.catalogue().pieces())
        element(p.icon);
    for (const KindInfo& k : counts.catalogue().kinds())
        element(k.wholeAnimals);
    tapButton(QStringLiteral("backBTN"), [&app] { app.removeScreen(Screen::Achievements); });
    // A tap on a badge says, in the line that fades, how it is earned and
    // whether it is.
    for (int badge = 1; badge <= int(badges().size()); ++badge)
        tapButton(QStringLiteral("achievement%1_mc").arg(badge), [this, &app, badge] {
            const bool earned = element(QStringLiteral("achievement%1_mc").arg(badge)).alpha() >= 1;
            app.showMessage(
                earned ? QCoreApplication::translate("badges", "%1: earned!").arg(howToEarn(badge))
                       : howToEarn(badge));
        });
}

QString AchievementsScreen::howToEarn(int badge) {
    if (badge < 1 || badge > int(badges().size()))
        return {};
    return badges()[size_t(badge - 1)].howToEarn();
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
    // Each piece's count is shown by the field named like its icon.
    for (const PieceInfo& p : m_counts.catalogue().pieces())
        element(p.icon).setText(wholeNumberText(m_counts.piece(p)));
    element(u"totalConsumption").setText(wholeNumberText(m_counts.total()));
    calculateAnimals();
    calculateAccomplishments();
}

void AchievementsScreen::calculateAnimals() {
    // The animals' fields in the order the kinds first name them; each adds
    // up its kinds' and pieces' shares in the catalogue's order. Pieces of a
    // kind that share a divisor are added up before the division, so that
    // one and two breasts of two options make exactly 0.6 of a chicken.
    std::vector<std::pair<QString, double>> animals;
    const auto animal = [&animals](const QString& field) -> double& {
        for (auto& [name, value] : animals)
            if (name == field)
                return value;
        return animals.emplace_back(field, 0.0).second;
    };
    for (const KindInfo& kind : m_counts.catalogue().kinds()) {
        double& wholes = animal(kind.wholeAnimals);
        if (kind.perAnimal > 0) {
            wholes += m_counts.kind(kind.kind) / kind.perAnimal;
            continue;
        }
        std::vector<std::pair<double, double>> byDivisor; // perAnimal, pieces
        for (const PieceInfo* p : m_counts.catalogue().piecesOf(kind.kind)) {
            auto it = std::find_if(byDivisor.begin(), byDivisor.end(),
                                   [p](const auto& d) { return d.first == p->perAnimal; });
            if (it == byDivisor.end())
                it = byDivisor.insert(byDivisor.end(), {p->perAnimal, 0.0});
            it->second += m_counts.piece(*p);
        }
        for (const auto& [perAnimal, pieces] : byDivisor)
            wholes += pieces / perAnimal;
    }
    for (const auto& [field, value] : animals)
        element(field).setText(animalText(value));
}

// An unearned badge keeps whatever alpha it has.
void AchievementsScreen::earn(int badge, bool earned) {
    // A badge once lit is never dimmed again.
    if (earned)
        element(QStringLiteral("achievement%1_mc").arg(badge)).setAlpha(1);
}

void AchievementsScreen::calculateAccomplishments() {
    for (size_t i = 0; i < badges().size(); ++i)
        earn(int(i + 1), badges()[i].earnedBy(m_counts));
}

} // namespace ember
