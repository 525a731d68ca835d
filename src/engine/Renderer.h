#pragma once

#include "engine/Node.h"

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

private:
    void paintNode(QPainter& p, const Node& node, const QTransform& parent, double opacity,
                   const std::optional<QRectF>& clip, bool ignoreTint = false);
    void paintOwn(QPainter& p, const Node& node, const QTransform& t, double opacity,
                  std::optional<QColor> tint);
    bool smooth() const { return m_quality == RenderQuality::Best; }

    ArtLibrary& m_art;
    RenderQuality m_quality = RenderQuality::Low;
};

} // namespace ember
