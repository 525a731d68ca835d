#pragma once

#include <QString>

// Every value string the app stores and compares, written once. They are
// compared by exact value.
namespace ember::values {

inline const QString NotSet = QStringLiteral("NotSet");

// Meat kinds.
inline const QString Steak = QStringLiteral("Steak");
inline const QString Burger = QStringLiteral("Burger");
inline const QString Chicken = QStringLiteral("Chicken");
inline const QString PorkChop = QStringLiteral("PorkChop");

// Steak cuts.
inline const QString TBone = QStringLiteral("tbone");
inline const QString Striploin = QStringLiteral("striploin");
inline const QString Ribeye = QStringLiteral("ribeye");
inline const QString Tenderloin = QStringLiteral("tenderloin");
inline const QString TopSirloin = QStringLiteral("topsirloin");

// Steak doneness.
inline const QString BlueRare = QStringLiteral("BlueRare");
inline const QString Rare = QStringLiteral("Rare");
inline const QString MediumRare = QStringLiteral("MediumRare");
inline const QString Medium = QStringLiteral("Medium");
inline const QString MediumWell = QStringLiteral("MediumWell");
inline const QString WellDone = QStringLiteral("WellDone");

// Burger sizes.
inline const QString Size6oz = QStringLiteral("6oz");
inline const QString Size8oz = QStringLiteral("8oz");

// Chicken and pork chop options.
inline const QString Boneless = QStringLiteral("boneless");
inline const QString BoneIn = QStringLiteral("bonein");

// Position statuses.
inline const QString NotCooking = QStringLiteral("NotCooking");
inline const QString Cooking = QStringLiteral("Cooking");

// Side statuses.
inline const QString NotStarted = QStringLiteral("NotStarted");
inline const QString Side1 = QStringLiteral("side1");
inline const QString Side2 = QStringLiteral("side2");
inline const QString Side3 = QStringLiteral("side3");
inline const QString Side4 = QStringLiteral("side4");

// Flags.
inline const QString True = QStringLiteral("true");
inline const QString False = QStringLiteral("false");

// Heat gauge frame labels.
inline const QString High = QStringLiteral("High");
inline const QString MedHigh = QStringLiteral("MedHigh");
inline const QString Low = QStringLiteral("Low");

// Banner texts.
inline const QString Start = QStringLiteral("START");
inline const QString Flip = QStringLiteral("FLIP");
inline const QString Done = QStringLiteral("DONE");

} // namespace ember::values
