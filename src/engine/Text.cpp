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

TextMeasure measureText(const TextStyle& style, const QString& text) {
    // Countdowns ask for the same few strings again and again; they are
    // shaped once. Used on the event thread only.
    static QHash<AdvanceKey, TextMeasure> known;
    constexpr qsizetype kKept = 4096;
    AdvanceKey key{style.family, style.size, style.bold, text};
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    if (known.size() >= kKept)
        known.clear();
    const QFontMetricsF metrics(fontFor(style));
    TextMeasure m{metrics.horizontalAdvance(text), true};
    for (const char32_t c : text.toUcs4())
        m.ownFont = m.ownFont && metrics.inFontUcs4(c);
    known.insert(std::move(key), m);
    return m;
}

double textAdvance(const TextStyle& style, const QString& text) {
    return measureText(style, text).advance;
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
