#include "engine/Text.h"

#include <QCache>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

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
int g_shapings = 0;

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

// The characters a countdown is made of.
constexpr std::array<char16_t, 11> kCountdownChars = {u'0', u'1', u'2', u'3', u'4', u'5',
                                                      u'6', u'7', u'8', u'9', u':'};

int countdownIndex(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    return c == u':' ? 10 : -1;
}

// A length in the 1/64 units in which QTextLayout places glyphs.
qint64 toFixed(double v) {
    return std::llround(v * 64);
}

// The digits and the colon of one font, shaped once: each one's glyph and
// advance and the line they sit on. A countdown is then put together from
// them instead of being shaped, with the glyphs and places QTextLayout gives
// it, as long as the font neither kerns nor joins any two of them (found
// when they are shaped: otherwise nothing is put together and every string
// is shaped).
struct CountdownGlyphs {
    QFont font;
    bool usable = false;
    QRawFont raw;
    std::array<quint32, kCountdownChars.size()> glyph{};
    std::array<qint64, kCountdownChars.size()> advance{}; // 1/64 units
    double baseline = 0;
    double height = 0;

    explicit CountdownGlyphs(const QFont& f) : font(f) {
        // Every ordered pair of the characters once, in one string: shaped,
        // each character's advance must be the same wherever it stands, and
        // there must be a glyph per character.
        QString pairs;
        for (const char16_t a : kCountdownChars)
            for (const char16_t b : kCountdownChars)
                pairs.append(QChar(a)).append(QChar(b));
        QTextLayout layout(pairs, font);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid())
            return;
        line.setLeadingIncluded(true);
        constexpr double kWide = 1e5; // every pair on one line
        line.setLineWidth(kWide);
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        raw = QRawFont::fromFont(font);
        if (runs.size() != 1 || runs[0].rawFont() != raw)
            return;
        const QList<quint32> indexes = runs[0].glyphIndexes();
        const QList<QPointF> positions = runs[0].positions();
        if (indexes.size() != pairs.size() || positions.size() != pairs.size())
            return;
        std::array<bool, kCountdownChars.size()> seen{};
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            const int c = countdownIndex(pairs[i].unicode());
            if (!raw.supportsCharacter(pairs[i]) || positions[i].y() != positions[0].y())
                return;
            const double end =
                i + 1 < pairs.size() ? positions[i + 1].x() : line.naturalTextWidth();
            const qint64 step = toFixed(end) - toFixed(positions[i].x());
            if (seen[c] && (glyph[c] != indexes[i] || advance[c] != step))
                return;
            seen[c] = true;
            glyph[c] = indexes[i];
            advance[c] = step;
        }
        baseline = positions[0].y();
        height = line.ascent() + line.descent();
        usable = true;
    }
};

// The countdown glyphs of the few fonts countdowns are shown in.
const CountdownGlyphs& countdownGlyphs(const QFont& font) {
    static std::vector<std::unique_ptr<CountdownGlyphs>> known;
    for (const auto& k : known)
        if (k->font == font)
            return *k;
    constexpr size_t kKept = 16;
    if (known.size() >= kKept)
        known.erase(known.begin());
    known.push_back(std::make_unique<CountdownGlyphs>(font));
    return *known.back();
}

// A countdown (nothing but digits and colons) put together from its
// font's glyphs as QTextLayout lays out one line of it in a box of the
// given width; false when it cannot be: another character, a font that
// kerns them, a line wider than the box, an alignment other than left,
// right or centre, or a right-to-left application (whose alignments
// QTextLayout turns).
bool composeCountdown(const QFont& font, const QString& text, double width, Qt::Alignment align,
                      PreparedText& out) {
    if (text.isEmpty() || text.size() > 32)
        return false;
    for (const QChar c : text)
        if (countdownIndex(c.unicode()) < 0)
            return false;
    const Qt::Alignment h = align & Qt::AlignHorizontal_Mask;
    if (!(h == Qt::AlignLeft || h == Qt::AlignRight || h == Qt::AlignHCenter || h == 0) ||
        QGuiApplication::layoutDirection() != Qt::LeftToRight)
        return false;
    const CountdownGlyphs& glyphs = countdownGlyphs(font);
    if (!glyphs.usable)
        return false;
    qint64 advance = 0;
    for (const QChar c : text)
        advance += glyphs.advance[countdownIndex(c.unicode())];
    // A line wider than its box is not one line of it (as the layout
    // measures); one that fits is placed as the layout places it, in
    // whole 1/64 units of the box's width, halved towards zero.
    if (double(advance) / 64 > width)
        return false;
    const qint64 box = toFixed(width);
    qint64 x = 0;
    if (h == Qt::AlignRight)
        x = box - advance;
    else if (h == Qt::AlignHCenter)
        x = (box - advance) / 2;
    QList<quint32> indexes;
    QList<QPointF> positions;
    indexes.reserve(text.size());
    positions.reserve(text.size());
    for (const QChar c : text) {
        const int i = countdownIndex(c.unicode());
        indexes.append(glyphs.glyph[i]);
        positions.append(QPointF(double(x) / 64, glyphs.baseline));
        x += glyphs.advance[i];
    }
    QGlyphRun run;
    run.setRawFont(glyphs.raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    out.runs = {run};
    out.advance = double(advance) / 64;
    out.height = glyphs.height;
    out.oneLine = true;
    out.ownFont = true;
    return true;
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
    ++g_shapings; // measuring a text shapes it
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
    if (!composeCountdown(font, text, width, align, *laidOut))
        *laidOut = shapeText(font, text, width, align);
    const PreparedText& result = *laidOut;
    layouts().insert(std::move(key), laidOut);
    return result;
}

PreparedText shapeText(const QFont& font, const QString& text, double width, Qt::Alignment align) {
    ++g_shapings;
    PreparedText shaped;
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
    shaped.oneLine =
        line.isValid() && !more && line.naturalTextWidth() <= width && !text.contains(u'\n');
    if (shaped.oneLine) {
        shaped.runs = layout.glyphRuns();
        shaped.advance = line.naturalTextWidth();
        shaped.height = line.ascent() + line.descent();
        // A character the font lacks is drawn from another font, if one has
        // it, or as the font's own box for a missing glyph: either way the
        // text is not all of its own font.
        const QRawFont own = QRawFont::fromFont(font);
        const QList<uint> chars = text.toUcs4();
        shaped.ownFont = std::all_of(shaped.runs.cbegin(), shaped.runs.cend(),
                                     [&](const QGlyphRun& r) { return r.rawFont() == own; }) &&
                         std::all_of(chars.cbegin(), chars.cend(),
                                     [&](uint c) { return own.supportsCharacter(c); });
    }
    return shaped;
}

namespace {

// The extent of a text whose first line, laid out as the renderer lays it
// out, is given.
TextExtent extentOf(const PreparedText& first, const QFont& font, const QString& text,
                    double width) {
    TextExtent extent;
    // A text the renderer draws as one line of prepared glyphs takes that
    // line; any other is drawn by drawText, whose layout boundingRect
    // measures, and its lines are counted with the same options.
    if (first.oneLine) {
        extent.lines = 1;
        extent.size = QSizeF(first.advance, first.height);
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

bool within(QSizeF size, QSizeF box) {
    // Within a hundredth of a unit: the layout's own rounding.
    constexpr double kSlack = 0.01;
    return size.width() <= box.width() + kSlack && size.height() <= box.height() + kSlack;
}

} // namespace

TextExtent textExtent(const QFont& font, const QString& text, double width) {
    return extentOf(prepareText(font, text, width, Qt::AlignLeft), font, text, width);
}

bool fitsBox(const QFont& font, const QString& text, QSizeF box) {
    return within(textExtent(font, text, box.width()).size, box);
}

std::vector<bool> fitBoxes(const std::vector<BoxedText>& texts) {
    // Qt keeps a cache of font engines per thread, and once the engines in
    // one thread's cache pass a few megabytes it sweeps that cache on a
    // timer of its own, ten seconds and then five minutes apart, for as long
    // as they stay. Every text of every screen takes a score of sizes, so
    // measured on the event thread they would wake an idle app for good.
    // The measuring thread's cache is emptied as the thread ends. Its texts
    // are shaped, not taken from the event thread's prepared texts: a
    // countdown put together from its glyphs has the advance and height its
    // shaping gives.
    std::vector<bool> fits(texts.size());
    std::unique_ptr<QThread> thread(QThread::create([&texts, &fits] {
        for (size_t i = 0; i < texts.size(); ++i) {
            const BoxedText& t = texts[i];
            const QFont font = fontFor(t.style);
            const double width = t.box.width();
            fits[i] = within(
                extentOf(shapeText(font, t.text, width, Qt::AlignLeft), font, t.text, width).size,
                t.box);
        }
    }));
    thread->start();
    thread->wait();
    return fits;
}

int textLayoutsMade() {
    return g_layoutsMade;
}

int textShapings() {
    return g_shapings;
}

void forgetPreparedTexts() {
    layouts().clear();
}

} // namespace ember
