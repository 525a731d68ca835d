#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace ember {

// The values a grill position's record and the catalogue hold. The app keeps
// them typed: these enums, a side as its number and a flag as a bool. Their
// names are written here and nowhere else: as the catalogue file spells them,
// and as they are written wherever they leave the program. A piece's option
// ("tbone", "6oz", "bonein") is the catalogue's own entry and is named by it.

enum class MeatKind { Steak, Burger, Chicken, PorkChop };

enum class Doneness { BlueRare, Rare, MediumRare, Medium, MediumWell, WellDone };

// A position cooks from the start of a side until its piece is done, taken
// off or reset; an empty, placed or finished position does not.
enum class PositionStatus { NotCooking, Cooking };

// What a position's banner says of its piece: placed ("START"), counting
// down, waiting to be flipped ("FLIP") or finished ("DONE").
enum class BannerState { Start, Counting, Flip, Done };

QString valueName(MeatKind kind);
QString valueName(BannerState state);
QString valueName(Doneness doneness);
QString valueName(PositionStatus status);
// A side status: "NotStarted" before the first side, "side1" ... "side4"
// while that side runs or once it has ended.
QString sideName(int side);
QString flagName(bool flag);
// A kind, option or doneness that is not chosen yet.
QString notSetName();

template <typename Value> QString valueName(const std::optional<Value>& value) {
    return value ? valueName(*value) : notSetName();
}

// The value a name stands for; nothing for a name that is none of them.
std::optional<MeatKind> meatKindNamed(QStringView name);
std::optional<Doneness> donenessNamed(QStringView name);
std::optional<BannerState> bannerStateNamed(QStringView name);

} // namespace ember
