/*
 * Turns the enums of the catalogue and the grill positions into names and back. One table per enum
 * serves both directions: valueName searches it by value and the ...Named functions by name, so
 * what one writes the other can read. Sides, flags and the unset value have no table and are
 * spelled in their own functions.
 */
#include "catalogue/ValueNames.h"

#include <utility>

namespace ember {

namespace {

template <typename Value> using Name = std::pair<Value, const char*>;

constexpr Name<MeatKind> kKinds[] = {
    {MeatKind::Steak, "Steak"},
    {MeatKind::Burger, "Burger"},
    {MeatKind::Chicken, "Chicken"},
    {MeatKind::PorkChop, "PorkChop"},
};

constexpr Name<Doneness> kDoneness[] = {
    {Doneness::BlueRare, "BlueRare"},     {Doneness::Rare, "Rare"},
    {Doneness::MediumRare, "MediumRare"}, {Doneness::Medium, "Medium"},
    {Doneness::MediumWell, "MediumWell"}, {Doneness::WellDone, "WellDone"},
};

constexpr Name<PositionStatus> kStatuses[] = {
    {PositionStatus::NotCooking, "NotCooking"},
    {PositionStatus::Cooking, "Cooking"},
};

// The mixed case matters, since names are compared exactly: "counting" is found, "Counting" is
// not.
constexpr Name<BannerState> kBannerStates[] = {
    {BannerState::Start, "START"},
    {BannerState::Counting, "counting"},
    {BannerState::Flip, "FLIP"},
    {BannerState::Done, "DONE"},
};

// A value without a row gives a null string and no error, so a new enumerator needs its row here
// too.
template <typename Value, size_t N> QString nameIn(const Name<Value> (&names)[N], Value value) {
    for (const auto& [v, name] : names)
        if (v == value)
            return QLatin1String(name);
    return QString();
}

template <typename Value, size_t N>
std::optional<Value> valueIn(const Name<Value> (&names)[N], QStringView name) {
    for (const auto& [v, text] : names)
        if (name == QLatin1String(text))
            return v;
    return std::nullopt;
}

} // namespace

QString valueName(MeatKind kind) {
    return nameIn(kKinds, kind);
}

QString valueName(Doneness doneness) {
    return nameIn(kDoneness, doneness);
}

QString valueName(BannerState state) {
    return nameIn(kBannerStates, state);
}

QString valueName(PositionStatus status) {
    return nameIn(kStatuses, status);
}

// Zero and below all count as not started; 3 gives "side3". There is no upper check.
QString sideName(int side) {
    return side <= 0 ? QStringLiteral("NotStarted")
                     : QStringLiteral("side") + QString::number(side);
}

QString flagName(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// No table holds this name, so reading it back gives nullopt, the same unset state it was written
// for.
QString notSetName() {
    return QStringLiteral("NotSet");
}

std::optional<MeatKind> meatKindNamed(QStringView name) {
    return valueIn(kKinds, name);
}

std::optional<Doneness> donenessNamed(QStringView name) {
    return valueIn(kDoneness, name);
}

std::optional<BannerState> bannerStateNamed(QStringView name) {
    return valueIn(kBannerStates, name);
}

} // namespace ember
