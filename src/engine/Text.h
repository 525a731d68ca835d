#pragma once

#include "engine/Node.h"

#include <QFont>

namespace ember {

// Space kept on each side of a self-sizing text field.
inline constexpr double kTextGutter = 2.0;

QFont fontFor(const TextStyle& style);
double textAdvance(const TextStyle& style, const QString& text);

} // namespace ember
