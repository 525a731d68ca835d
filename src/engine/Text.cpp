#include "engine/Text.h"

#include <QFontMetricsF>

#include <cmath>

namespace ember {

QFont fontFor(const TextStyle& style) {
    QFont font(style.family);
    font.setPixelSize(std::max(1, int(std::lround(style.size))));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textAdvance(const TextStyle& style, const QString& text) {
    return QFontMetricsF(fontFor(style)).horizontalAdvance(text);
}

} // namespace ember
