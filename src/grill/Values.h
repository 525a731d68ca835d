#pragma once

#include <QString>

#include <array>

// The texts the grill puts on the scene and the names of its elements,
// written once. The state behind them is typed (catalogue/ValueNames.h).
namespace ember::values {

// Steak cuts.
inline const QString TBone = QStringLiteral("tbone");
inline const QString Striploin = QStringLiteral("striploin");
inline const QString Ribeye = QStringLiteral("ribeye");
inline const QString Tenderloin = QStringLiteral("tenderloin");
inline const QString TopSirloin = QStringLiteral("topsirloin");

// Heat gauge frame labels.
inline const QString High = QStringLiteral("High");
inline const QString MedHigh = QStringLiteral("MedHigh");
inline const QString Low = QStringLiteral("Low");

// Banner texts.
inline const QString Start = QStringLiteral("START");
inline const QString Flip = QStringLiteral("FLIP");
inline const QString Done = QStringLiteral("DONE");

} // namespace ember::values
