#pragma once

#include <QString>

#include <cmath>
#include <optional>

namespace ember {

// Records hold whole numbers of at least 0, kept exact in a double up to 2^53.
inline constexpr double kMaxWholeNumber = 9007199254740992.0;

inline bool isStoredWholeNumber(double v) {
    return std::isfinite(v) && v >= 0 && v <= kMaxWholeNumber && std::floor(v) == v;
}

// A whole number as plain decimal digits ("1200", never "1.2e+03").
inline QString wholeNumberText(double v) {
    return QString::number(qint64(v));
}

} // namespace ember
