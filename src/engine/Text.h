#pragma once

#include "engine/Node.h"

#include <QFont>

namespace ember {

// Space kept on each side of a self-sizing text field.
inline constexpr double kTextGutter = 2.0;

QFont fontFor(const TextStyle& style);
double textAdvance(const TextStyle& style, const QString& text);
// A one-line text's advance, and whether its style's own font has every one
// of its characters (a character drawn from another font, an emoji say, may
// reach past the line).
struct TextMeasure {
    double advance = 0;
    bool ownFont = true;
};
TextMeasure measureText(const TextStyle& style, const QString& text);
// The height of one line of text in the style (its font's ascent and
// descent), as a one-line text is placed in its box.
double lineHeight(const TextStyle& style);

} // namespace ember
