#include "engine/Text.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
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

struct LayoutKey {
    QString text;
    QFont font;
    double width;
    int align;
    bool operator==(const LayoutKey&) const = default;
    friend size_t qHash(const LayoutKey& k, size_t seed = 0) {
        return qHashMulti(seed, k.text, k.font, k.width, k.align);
    }
};

int g_layoutsMade = 0;

QCache<LayoutKey, PreparedText>& layouts() {
    // Its glyph runs hold font engines: emptied with the application, while
    // those still exist.
    static auto* const kCache = [] {
        auto* c = new QCache<LayoutKey, PreparedText>(512);
        qAddPostRoutine([] { layouts().clear(); });
        return c;
    }();
    return *kCache;
}

} // namespace

double textAdvance(const TextStyle& style, const QString& text) {
    // A self-sizing field asks for the same few strings again and again;
    // they are shaped once. Used on the event thread only.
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

const PreparedText& prepareText(const QFont& font, const QString& text, double width,
                                Qt::Alignment align) {
    LayoutKey key{text, font, width, int(align)};
    if (const PreparedText* known = layouts().object(key))
        return *known;
    ++g_layoutsMade;
    auto* laidOut = new PreparedText;
    // Laid out as drawText lays out a line in a box of that width.
    QTextLayout layout(text, font);
    QTextOption option(align & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, 0));
    }
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    // A line break is not one of QTextLayout's: a text that has one is two
    // lines however wide its box, drawn as drawText breaks it.
    laidOut->oneLine =
        line.isValid() && !more && line.naturalTextWidth() <= width && !text.contains(u'\n');
    if (laidOut->oneLine) {
        laidOut->runs = layout.glyphRuns();
        laidOut->advance = line.naturalTextWidth();
        laidOut->height = line.ascent() + line.descent();
        // A character the font lacks is drawn from another font, if one has
        // it, or as the font's own box for a missing glyph: either way the
        // text is not all of its own font.
        const QRawFont own = QRawFont::fromFont(font);
        const QList<uint> chars = text.toUcs4();
        laidOut->ownFont = std::all_of(laidOut->runs.cbegin(), laidOut->runs.cend(),
                                       [&](const QGlyphRun& r) { return r.rawFont() == own; }) &&
                           std::all_of(chars.cbegin(), chars.cend(),
                                       [&](uint c) { return own.supportsCharacter(c); });
    }
    const PreparedText& result = *laidOut;
    layouts().insert(std::move(key), laidOut);
    return result;
}

TextExtent textExtent(const QFont& font, const QString& text, double width) {
    TextExtent extent;
    // A text the renderer draws as one line of prepared glyphs takes that
    // line; any other is drawn by drawText, whose layout boundingRect
    // measures, and its lines are counted with the same options.
    if (const PreparedText& line = prepareText(font, text, width, Qt::AlignLeft); line.oneLine) {
        extent.lines = 1;
        extent.size = QSizeF(line.advance, line.height);
        return extent;
    }
    constexpr double kTall = 1e6;
    extent.size =
        QFontMetricsF(font).boundingRect(QRectF(0, 0, width, kTall), Qt::TextWordWrap, text).size();
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++extent.lines;
    }
    layout.endLayout();
    return extent;
}

bool fitsBox(const QFont& font, const QString& text, QSizeF box) {
    // Within a hundredth of a unit: the layout's own rounding.
    constexpr double kSlack = 0.01;
    const QSizeF size = textExtent(font, text, box.width()).size;
    return size.width() <= box.width() + kSlack && size.height() <= box.height() + kSlack;
}

int textLayoutsMade() {
    return g_layoutsMade;
}

void forgetPreparedTexts() {
    layouts().clear();
}

} // namespace ember
