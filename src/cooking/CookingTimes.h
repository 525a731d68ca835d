#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace ember {

// The seconds of each side of a piece, from the cooking-time tables. Nothing
// when no row matches the choice (a value that is not a key of the table).
std::optional<std::vector<double>> steakSideTimes(const QString& doneness, const QString& cut);
std::optional<std::vector<double>> burgerSideTimes(const QString& size);
std::optional<std::vector<double>> chickenSideTimes(const QString& option);
std::optional<std::vector<double>> porkChopSideTimes(const QString& option);

} // namespace ember
