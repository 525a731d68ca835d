#pragma once

#include "engine/Glyphs.h"
#include "engine/Node.h"

#include <QFont>
#include <QImage>

#include <functional>
#include <optional>

class QPainter;

namespace ember {

class Art;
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

    // Tells the picture cache what the stage shows now, drawn through base
    // onto a device of the given pixel ratio whose (logical) area is area:
    // every picture paint() would draw there, those hidden under an opaque
    // screen too (they show again as soon as it moves), and it lets go of
    // the rest (ArtLibrary::endShown). The lowest screen's opaque ground,
    // when it shows uncovered, is told as a backdrop
    // (ArtLibrary::markBackdrop): the window's pixels hold it. Nothing is
    // drawn.
    void keepShownPictures(const Node& root, const QTransform& base, const QRectF& area,
                           double ratio);

    // A new image of the given size filled with background, into which node is
    // drawn through matrix (node coordinates to image pixels), keeping only what
    // falls inside clip (image pixels) when one is given.
    QImage renderNode(const Node& node, const QTransform& matrix, QSize size,
                      std::optional<QRectF> clip, RenderQuality quality,
                      QColor background = Qt::transparent);

    // Draws a text field's text from glyphs laid out once per string, font
    // and box (prepareText): a countdown that shows a string again shapes
    // nothing. The pixels are those of QPainter::drawText into the same box.
    void drawText(QPainter& p, const QRectF& box, Qt::Alignment align, const QString& text);
    // Told of every text field's text as it is drawn: the node, the font and
    // the box (in the node's coordinates) it is laid out in. What checks that
    // every text fits its box watches this.
    using TextWatcher = std::function<void(const Node& node, const QFont& font, const QRectF& box)>;
    void watchTexts(TextWatcher watcher) { m_textWatcher = std::move(watcher); }
    // Large glyphs filled so far (each kept, then copied).
    int glyphFills() const { return m_largeGlyphs.fills(); }
    // How many pictures were drawn so far (each node's own art once a paint).
    int picturesDrawn() const { return m_picturesDrawn; }

private:
    void paintNode(QPainter& p, const Node& node, const QTransform& parent, double opacity,
                   const std::optional<QRectF>& clip, bool ignoreTint = false);
    // clip, when given, is what the paint is limited to (the painter's
    // pixels).
    void paintOwn(QPainter& p, const Node& node, const QTransform& t, double opacity,
                  std::optional<QColor> tint, const std::optional<QRectF>& clip);
    // uncovered: no opaque node drawn later hides the whole area, and no
    // clip lies between the node and the root.
    void markShown(const Node& node, const QTransform& parent, QRectF area, double ratio,
                   bool ignoreTint, bool uncovered);
    // Draws, of a backdrop whose raster was let go (ArtLibrary::band), only
    // the rows the paint's clip (the painter's pixels) reaches, placed with
    // the raster's top left at at (device pixels). False, and nothing
    // drawn, when the picture is to be drawn from its raster.
    bool drawBand(QPainter& p, const Art& art, double scale, std::optional<QColor> tint, QPointF at,
                  const QRectF& clip);
    bool smooth() const { return m_quality == RenderQuality::Best; }
    // Draws only the opaque heart of a picture's raster img (placed with its
    // top left at at, in device pixels), as a copy, when the paint's clip
    // (the painter's pixels) lies within it: what else of the picture
    // there is would be clipped away. False, and nothing drawn, otherwise.
    bool copyHeart(QPainter& p, const Art& art, const QImage& img, double scale,
                   std::optional<QColor> tint, QPointF at, const QRectF& clip);
    // Whether the node, drawn through t, paints every pixel of area (the
    // painter's pixels, ratio device pixels each) with opaque pixels of its
    // own or of a descendant: what lies under it need not be drawn there.
    bool covers(const Node& node, const QTransform& t, const QRectF& area, double ratio);

    ArtLibrary& m_art;
    RenderQuality m_quality = RenderQuality::Low;
    // The painter's font when paint() began.
    QFont m_firstFont;
    LargeGlyphs m_largeGlyphs;
    int m_picturesDrawn = 0;
    // While telling the cache what is shown: whether a picture was met yet
    // (one drawn under the next).
    bool m_metPicture = false;
    TextWatcher m_textWatcher;
};

} // namespace ember
