#pragma once

#include "engine/Glyphs.h"
#include "engine/Node.h"

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QImage>

#include <optional>

class QPainter;

namespace ember {

class ArtLibrary;

// Low draws shapes and text without edge smoothing; Best smooths both.
enum class RenderQuality { Low, Best };

// Paints the retained scene with QPainter: the whole stage into a window, or
// one node through a matrix and a clip into an image.
class Renderer {
public:
    explicit Renderer(ArtLibrary& art) : m_art(art) {}

    ArtLibrary& art() const { return m_art; }
    void setQuality(RenderQuality q) { m_quality = q; }
    RenderQuality quality() const { return m_quality; }

    // Paints node and its subtree; base maps the node's parent space to the
    // painter's (logical) pixels. When deviceClip is given, subtrees outside it
    // are skipped. On a device with a pixel ratio above 1 (a HiDPI screen)
    // pictures are rasterised at the device's resolution and drawn one to one.
    void paint(QPainter& painter, const Node& node, const QTransform& base,
               std::optional<QRectF> deviceClip = std::nullopt);

    // A new image of the given size filled with background, into which node is
    // drawn through matrix (node coordinates to image pixels), keeping only what
    // falls inside clip (image pixels) when one is given.
    QImage renderNode(const Node& node, const QTransform& matrix, QSize size,
                      std::optional<QRectF> clip, RenderQuality quality,
                      QColor background = Qt::transparent);

    // Draws a text field's text from glyphs laid out once per string, font
    // and box: a countdown that shows a string again shapes nothing. The
    // pixels are those of QPainter::drawText into the same box.
    void drawText(QPainter& p, const QRectF& box, Qt::Alignment align, const QString& text);
    int textLayouts() const { return m_textLayouts; }
    // Large glyphs filled so far (each kept, then copied).
    int glyphFills() const { return m_largeGlyphs.fills(); }
    // How many pictures were drawn so far (each node's own art once a paint).
    int picturesDrawn() const { return m_picturesDrawn; }

private:
    void paintNode(QPainter& p, const Node& node, const QTransform& parent, double opacity,
                   const std::optional<QRectF>& clip, bool ignoreTint = false);
    void paintOwn(QPainter& p, const Node& node, const QTransform& t, double opacity,
                  std::optional<QColor> tint);
    bool smooth() const { return m_quality == RenderQuality::Best; }
    // Whether the node, drawn through t, paints every pixel of area (the
    // painter's pixels, ratio device pixels each) with opaque pixels of its
    // own or of a descendant: what lies under it need not be drawn there.
    bool covers(const Node& node, const QTransform& t, const QRectF& area, double ratio);

    ArtLibrary& m_art;
    RenderQuality m_quality = RenderQuality::Low;
    // A text laid out once: its glyphs and where they go from the top left
    // of its line. A text that wraps or overflows its box is drawn the usual
    // way, since its lines would not be placed the same.
    struct Prepared {
        QList<QGlyphRun> runs;
        // The line's ascent and descent, by which drawText places it.
        double height = 0;
        bool oneLine = false;
        // Every glyph from the text's own font: large, they can be copied.
        bool ownFont = false;
    };
    struct TextKey {
        QString text;
        QFont font;
        double width;
        int align;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.text, k.font, k.width, k.align);
        }
    };
    QCache<TextKey, Prepared> m_texts{512};
    LargeGlyphs m_largeGlyphs;
    int m_textLayouts = 0;
    int m_picturesDrawn = 0;
};

} // namespace ember
