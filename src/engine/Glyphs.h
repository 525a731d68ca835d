#pragma once

#include <QCache>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QRawFont>
#include <QSet>

class QPainter;

namespace ember {

// Qt's raster engine keeps glyphs up to 64 device pixels in a cache of its
// own; a larger glyph (a countdown on a 4K screen) has its outline filled
// again at every draw. This keeps each such glyph filled once, for its font,
// scale, colour and place within a device pixel, and copies it. Glyphs are
// kept from a text drawn a second time in one place (a countdown's line
// stays put while its digits change); a text in motion is somewhere new
// every frame and is drawn the usual way, filling nothing.
//
// The copy has QPainter::drawGlyphRun's pixels, smoothed or not as the
// painter and font say: the glyph is filled by the same rasteriser from the
// same outline, shifted by whole device pixels, and blending its coverage
// over the target is the blend a fill makes. Glyphs
// whose pixels touch are drawn the usual way, since a fill of both at once
// blends a shared pixel once.
class LargeGlyphs {
public:
    // Whether text in font, drawn through p's current transform, is filled
    // from its outlines by the raster engine rather than taken from Qt's
    // glyph cache.
    static bool fillsOutlines(const QPainter& p, const QFont& font);

    // Draws runs of such text, laid out from (0, 0), at at in p's
    // coordinates; false, and nothing drawn, when they cannot be copied:
    // a transform that rotates, a see-through painter, a pen that is not a
    // plain colour, glyphs whose pixels touch.
    bool draw(QPainter& p, QPointF at, const QList<QGlyphRun>& runs);

    // Glyph fills made so far: one per new glyph of a text that stays put.
    int fills() const { return m_fills; }

private:
    struct Key {
        QRawFont font;
        quint32 glyph;
        double scaleX, scaleY;
        // Where the glyph's origin falls within its device pixel.
        double fractionX, fractionY;
        quint64 colour;
        // The painter's hints, which with the font's strategy say whether
        // edges are smoothed.
        int hints;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) {
            return qHashMulti(seed, k.font, k.glyph, k.scaleX, k.scaleY, k.fractionX, k.fractionY,
                              k.colour, k.hints);
        }
    };
    // The glyph's inked pixels (none for a space), and where they lie from
    // the device pixel holding the glyph's origin.
    struct Glyph {
        QImage image;
        QPoint offset;
        QRect ink() const { return image.isNull() ? QRect() : QRect(offset, image.size()); }
    };
    // Fills the glyph of key, its origin at origin (p's coordinates, inside
    // device pixel pixel), into a new cache entry; false when it is too
    // large to keep.
    bool fill(const QPainter& p, const Key& key, QPointF origin, QPoint pixel,
              const QTransform& device);

    // Costs in KiB: some 500 glyphs of 81 device pixels, more than a
    // board's and a menu's worth in a 4K window.
    QCache<Key, Glyph> m_glyphs{8 * 1024};
    // Where lines of large text were drawn, in device pixels; forgotten all
    // at once when many.
    struct Place {
        double x, y, scaleX, scaleY;
        bool operator==(const Place&) const = default;
        friend size_t qHash(const Place& k, size_t seed = 0) {
            return qHashMulti(seed, k.x, k.y, k.scaleX, k.scaleY);
        }
    };
    QSet<Place> m_places;
    // Where glyphs are filled: its paint engine is made once.
    QImage m_scratch;
    int m_fills = 0;
};

} // namespace ember
