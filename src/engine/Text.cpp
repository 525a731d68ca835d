#include "engine/Text.h"

#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace ember {

QFont fontFor(const TextStyle& style) {
    QFont font(style.family);
    font.setPixelSize(std::max(1, int(std::lround(style.size))));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

namespace {

struct AdvanceKey {
    QString family;
    double size;
    bool bold;
    QString text;
    bool operator==(const AdvanceKey&) const = default;
    friend size_t qHash(const AdvanceKey& k, size_t seed = 0) {
        return qHashMulti(seed, k.family, k.size, k.bold, k.text);
    }
};

} // namespace

double textAdvance(const TextStyle& style, const QString& text) {
    // Countdowns ask for the same few strings again and again; they are
    // shaped once. Used on the event thread only.
    static QHash<AdvanceKey, double> known;
    constexpr qsizetype kKept = 4096;
    AdvanceKey key{style.family, style.size, style.bold, text};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    if (known.size() >= kKept)
        known.clear();
    const double advance = QFontMetricsF(fontFor(style)).horizontalAdvance(text);
    known.insert(std::move(key), advance);
    return advance;
}

double lineHeight(const TextStyle& style) {
    static QHash<AdvanceKey, double> known; // keyed with no text
    AdvanceKey key{style.family, style.size, style.bold, QString()};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const double height = QFontMetricsF(fontFor(style)).height();
    known.insert(std::move(key), height);
    return height;
}

} // namespace ember
