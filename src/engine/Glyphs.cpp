#include "engine/Glyphs.h"

#include <QPaintEngine>
#include <QPainter>
#include <QVarLengthArray>

#include <cmath>
#include <cstring>

namespace ember {

namespace {

// The raster engine's own glyph cache takes glyphs up to this many device
// pixels high, or the size its environment variable names.
int cachedGlyphLimit() {
    static const int kLimit = [] {
        const int env = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return env > 0 ? env : 64;
    }();
    return kLimit;
}

// The bounds of the pixels with any coverage in the image's top left
// size, or an empty rectangle.
QRect inkOf(const QImage& image, QSize size) {
    int left = size.width(), right = -1, top = -1, bottom = -1;
    for (int y = 0; y < size.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < size.width() && line[first] == 0)
            ++first;
        if (first == size.width())
            continue;
        int last = size.width() - 1;
        while (line[last] == 0)
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0)
            top = y;
        bottom = y;
    }
    return top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A glyph's position as the painter keeps it: in 1/64 units.
QPointF fixedPoint(QPointF p) {
    return {qRound(p.x() * 64) / 64.0, qRound(p.y() * 64) / 64.0};
}

constexpr qsizetype kPlacesAtMost = 4096;

} // namespace

bool LargeGlyphs::fillsOutlines(const QPainter& p, const QFont& font) {
    if (font.pixelSize() <= 0)
        return false;
    const double size = font.pixelSize();
    const double limit = cachedGlyphLimit();
    return size * size * std::abs(p.deviceTransform().determinant()) > limit * limit;
}

bool LargeGlyphs::fill(const QPainter& p, const Key& key, QPointF origin, QPoint pixel,
                       const QTransform& device) {
    const QRectF outline = key.font.boundingRect(key.glyph);
    Glyph glyph;
    if (!outline.isEmpty()) {
        // Two pixels of margin: the rasteriser's coverage reaches a pixel
        // past the outline's bounds, and nothing of it must be clipped.
        const QRect area =
            device.mapRect(outline.translated(origin)).toAlignedRect().adjusted(-2, -2, 2, 2);
        if (qint64(area.width()) * area.height() * 4 > qint64(m_glyphs.maxCost()) * 1024 / 8)
            return false;
        // Filled in one scratch image, whose paint engine is made once, and
        // kept cut to its inked pixels.
        if (m_scratch.width() < area.width() || m_scratch.height() < area.height())
            m_scratch = QImage(area.size().expandedTo(m_scratch.size()),
                               QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < area.height(); ++y)
            std::memset(m_scratch.scanLine(y), 0, size_t(area.width()) * 4);
        {
            QPainter g(&m_scratch);
            g.setRenderHints(p.renderHints());
            g.setPen(p.pen());
            // The target's transform moved by whole device pixels, so the
            // outline falls on the same place within each pixel.
            g.setTransform(QTransform(device.m11(), 0, 0, device.m22(), device.dx() - area.x(),
                                      device.dy() - area.y()));
            QGlyphRun one;
            one.setRawFont(key.font);
            one.setGlyphIndexes({key.glyph});
            one.setPositions({origin});
            g.drawGlyphRun(QPointF(0, 0), one);
        }
        const QRect ink = inkOf(m_scratch, area.size());
        if (!ink.isEmpty()) {
            glyph.image = m_scratch.copy(ink);
            glyph.offset = area.topLeft() + ink.topLeft() - pixel;
        }
    }
    ++m_fills;
    const qsizetype cost = glyph.image.sizeInBytes() / 1024 + 1;
    return m_glyphs.insert(key, new Glyph(std::move(glyph)), cost);
}

bool LargeGlyphs::draw(QPainter& p, QPointF at, const QList<QGlyphRun>& runs) {
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0 ||
        !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster || p.opacity() < 1 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver ||
        p.pen().style() == Qt::NoPen || p.pen().brush().style() != Qt::SolidPattern)
        return false;
    const quint64 colour = p.pen().color().rgba64();
    const int hints = int(p.renderHints());
    struct Placed {
        Key key;
        QPoint pixel;
    };
    QVarLengthArray<Placed, 16> placed;
    const double limit = cachedGlyphLimit();
    // A text drawn where a text was drawn before stays put, and its new
    // glyphs are kept; elsewhere it may be in motion, and only glyphs kept
    // already are copied.
    const QPointF line = device.map(at);
    const Place place{line.x(), line.y(), device.m11(), device.m22()};
    const bool stays = m_places.contains(place);
    if (!stays) {
        if (m_places.size() >= kPlacesAtMost)
            m_places.clear();
        m_places.insert(place);
    }
    bool missing = false;
    for (const QGlyphRun& run : runs) {
        const QRawFont font = run.rawFont();
        if (font.pixelSize() * font.pixelSize() * std::abs(device.determinant()) <= limit * limit)
            return false;
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF origin = fixedPoint(at + positions[i]);
            const QPointF o = device.map(origin);
            const QPoint pixel(int(std::floor(o.x())), int(std::floor(o.y())));
            Key key{font,
                    indexes[i],
                    device.m11(),
                    device.m22(),
                    o.x() - pixel.x(),
                    o.y() - pixel.y(),
                    colour,
                    hints};
            if (!m_glyphs.contains(key)) {
                if (!stays)
                    missing = true;
                else if (!fill(p, key, origin, pixel, device))
                    return false;
            }
            placed.append({std::move(key), pixel});
        }
    }
    if (missing)
        return false;
    // A later fill may have pushed an earlier glyph out of the cache.
    QVarLengthArray<const Glyph*, 16> glyphs;
    for (const Placed& g : placed) {
        const Glyph* glyph = m_glyphs.object(g.key);
        if (!glyph)
            return false;
        glyphs.append(glyph);
    }
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        for (qsizetype j = 0; j < i; ++j)
            if (glyphs[i]
                    ->ink()
                    .translated(placed[i].pixel)
                    .intersects(glyphs[j]->ink().translated(placed[j].pixel)))
                return false;
    const double ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    p.save();
    p.resetTransform();
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = *glyphs[i];
        if (g.image.isNull())
            continue;
        const QPoint topLeft = placed[i].pixel + g.offset;
        if (ratio == 1.0)
            p.drawImage(topLeft, g.image);
        else
            p.drawImage(QRectF(QPointF(topLeft) / ratio, QSizeF(g.image.size()) / ratio), g.image);
    }
    p.restore();
    return true;
}

} // namespace ember
