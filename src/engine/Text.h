#pragma once

#include "engine/Node.h"

#include <QFont>

namespace ember {

// Space kept on each side of a self-sizing text field.
inline constexpr double kTextGutter = 2.0;

QFont fontFor(const TextStyle& style);
double textAdvance(const TextStyle& style, const QString& text);
// The height of one line of text in the style (its font's ascent and
// descent), as a one-line text is placed in its box.
double lineHeight(const TextStyle& style);

} // namespace ember
