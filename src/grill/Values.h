#pragma once

#include <QCoreApplication>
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

// Banner texts as written in English.
inline const QString Start = QStringLiteral("START");
inline const QString Flip = QStringLiteral("FLIP");
inline const QString Done = QStringLiteral("DONE");

// The banner texts in the user's language: the state behind them is the
// slot's BannerState, and the cook's file writes that in English.
inline QString start() {
    return QCoreApplication::translate("banner", "START");
}
inline QString flip() {
    return QCoreApplication::translate("banner", "FLIP");
}
inline QString done() {
    return QCoreApplication::translate("banner", "DONE");
}

} // namespace ember::values
