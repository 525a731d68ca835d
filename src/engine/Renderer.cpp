#include "engine/Renderer.h"

#include "engine/Art.h"
#include "engine/Text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

double pixelRatio(const QPainter& p) {
    return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

// A transform that only scales uniformly and translates can blit a cached raster.
bool isPlainScale(const QTransform& t) {
    return t.m12() == 0 && t.m21() == 0 && t.m11() > 0 && std::abs(t.m11() - t.m22()) < 1e-9 &&
           t.type() <= QTransform::TxScale;
}

} // namespace

bool Renderer::covers(const Node& node, const QTransform& t, const QRectF& area, double ratio) {
    if (!node.isVisible() || node.alpha() < 1 || !t.mapRect(node.bounds()).contains(area))
        return false;
    const bool plain = isPlainScale(t);
    const Art* art = node.currentArt();
    // A tinted group is drawn through a layer of its own; a tinted picture
    // alone keeps its pixels' alpha.
    if (node.tint() && !node.children().empty())
        return false;
    if (!node.tint() && node.isOpaque() && plain && t.mapRect(node.contentBounds()).contains(area))
        return true;
    if (art && plain) {
        // Where its raster, placed as paintOwn() places it, has no
        // see-through pixel (known once the raster is made).
        const QRect opaque = m_art.opaqueArea(*art, t.m11() * ratio, node.tint(), smooth());
        if (!opaque.isEmpty()) {
            const QPointF at = t.map(art->bounds().topLeft() + node.artOffset()) * ratio;
            const QRectF device = QRectF(opaque).translated(std::round(at.x()), std::round(at.y()));
            if (QRectF(device.topLeft() / ratio, device.size() / ratio).contains(area))
                return true;
        }
    }
    for (const auto& c : node.children())
        if (covers(*c, c->localTransform() * t, area, ratio))
            return true;
    return false;
}

void Renderer::paint(QPainter& painter, const Node& node, const QTransform& base,
                     std::optional<QRectF> deviceClip) {
    painter.save();
    m_firstFont = painter.font();
    painter.setRenderHint(QPainter::Antialiasing, smooth());
    painter.setRenderHint(QPainter::TextAntialiasing, smooth());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth());
    if (deviceClip)
        painter.setClipRect(*deviceClip, Qt::IntersectClip);
    paintNode(painter, node, base, 1.0, deviceClip);
    painter.restore();
}

void Renderer::keepShownPictures(const Node& root, const QTransform& base, const QRectF& area,
                                 double ratio) {
    m_art.beginShown();
    m_metPicture = false;
    markShown(root, base, area, ratio, false, true);
    m_art.endShown();
}

void Renderer::markShown(const Node& node, const QTransform& parent, QRectF area, double ratio,
                         bool ignoreTint, bool uncovered) {
    // The same nodes, transforms and raster keys as paintNode() and
    // paintOwn(), without the opaque covers that let a paint skip what
    // lies under them; those only tell what is hidden.
    if (!node.isVisible() || node.alpha() <= 0)
        return;
    const QTransform t = node.localTransform() * parent;
    const QRectF local = node.bounds();
    if (local.isEmpty() || !t.mapRect(local).intersects(area))
        return;
    const std::optional<QColor> tint = ignoreTint ? std::nullopt : node.tint();
    if (tint && !node.children().empty()) {
        // A tinted group is drawn untinted into a layer, then tinted: its
        // pictures are drawn whole.
        markShown(node, parent, area, ratio, true, false);
        return;
    }
    if (node.clip()) {
        // A clipped group (a page) moves its pictures under the clip.
        area = area.intersected(t.mapRect(*node.clip()));
        uncovered = false;
    }
    if (const Art* art = node.currentArt(); art && isPlainScale(t)) {
        // Only the ground nothing is drawn under: a screen's own ground
        // over another screen is drawn whole as soon as that screen slides
        // away, whereas the lowest one only ever has things move over it.
        if (uncovered && node.isOpaque() && !tint && !m_metPicture)
            m_art.markBackdrop(*art, t.m11() * ratio, std::nullopt, smooth());
        else
            m_art.markShown(*art, t.m11() * ratio, tint, smooth());
        m_metPicture = true;
    } else if (art && tint) {
        m_art.markShown(*art, 1.0, tint, smooth());
        m_metPicture = true;
    } else if (art) {
        m_art.markDrawnFromVectors(*art);
        m_metPicture = true;
    }
    // The children under the topmost one that hides all of them there is
    // to see (not the window's letterbox bands) are hidden: their pictures
    // show only once it moves.
    const auto& kids = node.children();
    size_t cover = 0;
    if (uncovered) {
        const QRectF seen = area.intersected(t.mapRect(local));
        for (size_t i = kids.size(); i-- > 0;) {
            if (covers(*kids[i], kids[i]->localTransform() * t, seen, ratio)) {
                cover = i;
                break;
            }
        }
    }
    for (size_t i = 0; i < kids.size(); ++i)
        markShown(*kids[i], t, area, ratio, ignoreTint, uncovered && i >= cover);
}

QImage Renderer::renderNode(const Node& node, const QTransform& matrix, QSize size,
                            std::optional<QRectF> clip, RenderQuality quality, QColor background) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    const RenderQuality saved = m_quality;
    m_quality = quality;
    {
        QPainter p(&image);
        // The node is drawn at its own origin: its own x, y and scale are not
        // applied, only the matrix.
        const QTransform undoOwn = node.localTransform().inverted();
        paint(p, node, undoOwn * matrix, clip);
    }
    m_quality = saved;
    return image;
}

void Renderer::paintNode(QPainter& p, const Node& node, const QTransform& parent, double opacity,
                         const std::optional<QRectF>& clip, bool ignoreTint) {
    if (!node.isVisible() || node.alpha() <= 0)
        return;
    const QTransform t = node.localTransform() * parent;
    const QRectF local = node.bounds();
    if (local.isEmpty())
        return;
    const QRectF device = t.mapRect(local);
    if (clip && !device.intersects(*clip))
        return;
    const double alpha = opacity * node.alpha();
    const std::optional<QColor> tint = ignoreTint ? std::nullopt : node.tint();

    if (tint && !node.children().empty()) {
        // A tinted group is drawn into a layer first, so that the tint replaces
        // the colour of everything in it at once.
        QRectF area = device;
        if (clip)
            area = area.intersected(*clip);
        const QRect px = area.toAlignedRect();
        if (px.isEmpty())
            return;
        const double ratio = pixelRatio(p);
        QImage layer(px.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter lp(&layer);
            lp.setRenderHints(p.renderHints());
            const QTransform shift = QTransform::fromTranslate(-px.left(), -px.top());
            paintNode(lp, node, parent * shift, 1.0, std::nullopt, true);
            lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            lp.fillRect(layer.rect(), *tint);
        }
        p.save();
        p.resetTransform();
        p.setOpacity(alpha);
        p.drawImage(px.topLeft(), layer);
        p.restore();
        return;
    }

    // The clip in this node's own coordinates (a box around it when turned):
    // children outside it are passed over without working out their
    // transforms, as a countdown's repaint passes over most of the board.
    const auto& kids = node.children();
    constexpr double kSlack = 1e-6; // rounding in the inverse, in units
    std::optional<QRectF> localClip;
    if (clip && !kids.empty() && t.isInvertible()) {
        localClip = t.inverted().mapRect(*clip).adjusted(-kSlack, -kSlack, kSlack, kSlack);
    }
    const std::vector<QRectF>* kidBounds = localClip ? &node.childBounds() : nullptr;
    const auto outside = [&](size_t i) {
        return kidBounds && !localClip->intersects((*kidBounds)[i]);
    };
    // Children hidden behind an opaque later sibling are not drawn at all.
    size_t first = 0;
    if (clip && alpha >= 1) {
        const QRectF inner =
            localClip ? localClip->adjusted(2 * kSlack, 2 * kSlack, -2 * kSlack, -2 * kSlack)
                      : QRectF();
        for (size_t i = kids.size(); i-- > 0;) {
            if (kidBounds && !(*kidBounds)[i].contains(inner))
                continue; // too small to cover the clip
            if (covers(*kids[i], kids[i]->localTransform() * t, *clip, pixelRatio(p))) {
                first = i;
                break;
            }
        }
    }
    if (node.clip()) {
        p.save();
        // In device pixels: the painter's own transform is the identity
        // (base carries the mapping), whatever the last drawing left in it.
        p.resetTransform();
        p.setClipRect(t.mapRect(*node.clip()), Qt::IntersectClip);
    }
    if (first == 0)
        paintOwn(p, node, t, alpha, tint, clip);
    for (size_t i = first; i < kids.size(); ++i)
        if (!outside(i))
            paintNode(p, *kids[i], t, alpha, clip, ignoreTint);
    if (node.clip())
        p.restore();
}

void Renderer::paintOwn(QPainter& p, const Node& node, const QTransform& t, double opacity,
                        std::optional<QColor> tint, const std::optional<QRectF>& clip) {
    // Every drawing sets the transform and opacity it draws with, and the
    // text its font and pen: the painter's state is saved around a node's
    // drawing only where more than those changes.
    if (const Art* art = node.currentArt(); art && isPlainScale(t)) {
        ++m_picturesDrawn;
        // Rasterised at the device's own resolution and placed on a whole
        // device pixel, the picture is a plain copy of pixels.
        const double ratio = pixelRatio(p);
        const QPointF at = t.map(art->bounds().topLeft() + node.artOffset()) * ratio;
        const QPointF snapped(std::round(at.x()) / ratio, std::round(at.y()) / ratio);
        p.setOpacity(opacity);
        p.resetTransform();
        if (clip && drawBand(p, *art, t.m11() * ratio, tint, at, *clip)) {
            // A backdrop let go: only the rows the repaint needs.
        } else {
            const QImage& img = m_art.raster(*art, t.m11() * ratio, tint, smooth());
            if (clip && opacity >= 1 && copyHeart(p, *art, img, t.m11() * ratio, tint, at, *clip)) {
                // Copied: nothing of the picture shows outside its heart.
            } else if (ratio == 1.0) {
                p.drawImage(snapped, img);
            } else {
                p.drawImage(QRectF(snapped, QSizeF(img.size()) / ratio), img);
            }
        }
    } else if (art) {
        ++m_picturesDrawn;
        p.save();
        p.setOpacity(opacity);
        // A picture drawn from its vectors starts from the painter's first
        // font, as it would with no text drawn before it.
        p.setFont(m_firstFont);
        if (tint) {
            // Rotated or skewed tinted art: tint the raster, then draw it through
            // the transform.
            const QImage& img = m_art.raster(*art, 1.0, tint, smooth());
            p.setTransform(QTransform::fromTranslate(node.artOffset().x(), node.artOffset().y()) *
                           t);
            p.drawImage(art->bounds(), img);
        } else {
            p.setTransform(QTransform::fromTranslate(node.artOffset().x(), node.artOffset().y()) *
                           t);
            art->paint(p);
        }
        p.restore();
    }
    if (node.hasImage()) {
        // A large photo shown small is drawn from a level made by halving
        // it: fewer pixels to filter, and none of the aliasing of sampling
        // the full picture.
        const double scale = std::sqrt(std::abs(t.determinant())) * pixelRatio(p);
        const QImage& level = node.imageLevel(scale);
        const double shrink = double(node.image().width()) / level.width();
        p.save();
        p.setOpacity(opacity);
        p.setRenderHint(QPainter::SmoothPixmapTransform, node.imageSmooth());
        p.setTransform(
            QTransform::fromScale(shrink, double(node.image().height()) / level.height()) * t);
        p.drawImage(QPointF(0, 0), level);
        p.restore();
    }
    if (node.hasTextField() && !node.text().isEmpty()) {
        p.setTransform(t);
        p.setOpacity(opacity);
        p.setFont(node.font(smooth()));
        p.setPen(tint ? *tint : node.textStyle().color);
        const QRectF box = node.textBox().adjusted(kTextGutter, 0, -kTextGutter, 0);
        if (m_textWatcher)
            m_textWatcher(node, p.font(), box);
        drawText(p, box, node.textStyle().align, node.text());
    }
}

bool Renderer::copyHeart(QPainter& p, const Art& art, const QImage& img, double scale,
                         std::optional<QColor> tint, QPointF at, const QRectF& clip) {
    if (!img.hasAlphaChannel())
        return false; // a copy already
    const QRect opaque = m_art.opaqueArea(art, scale, tint, smooth());
    if (opaque.isEmpty())
        return false;
    const double ratio = pixelRatio(p);
    const QPoint origin(int(std::round(at.x())), int(std::round(at.y())));
    const QRect heart = opaque.translated(origin);
    if (!QRectF(heart).contains(QRectF(clip.topLeft() * ratio, clip.size() * ratio)))
        return false;
    // Every alpha in the heart is 255, so its pixels read as Format_RGB32
    // are the same colours, and drawing those is a copy of each line
    // instead of a blend of each pixel.
    const QImage pixels(img.constBits() + qsizetype(opaque.y()) * img.bytesPerLine() +
                            qsizetype(opaque.x()) * 4,
                        opaque.width(), opaque.height(), img.bytesPerLine(), QImage::Format_RGB32);
    if (ratio == 1.0)
        p.drawImage(heart.topLeft(), pixels);
    else
        p.drawImage(QRectF(QPointF(heart.topLeft()) / ratio, QSizeF(heart.size()) / ratio), pixels);
    return true;
}

bool Renderer::drawBand(QPainter& p, const Art& art, double scale, std::optional<QColor> tint,
                        QPointF at, const QRectF& clip) {
    const double ratio = pixelRatio(p);
    const QPoint origin(int(std::round(at.x())), int(std::round(at.y())));
    const int top = int(std::floor(clip.top() * ratio)) - origin.y();
    const int bottom = int(std::ceil(clip.bottom() * ratio)) - origin.y();
    const std::optional<ArtLibrary::Band> band =
        m_art.band(art, scale, tint, smooth(), top, bottom);
    if (!band)
        return false;
    if (band->image.isNull())
        return true;
    const QPointF place(origin.x(), origin.y() + band->top);
    if (ratio == 1.0)
        p.drawImage(place, band->image);
    else
        p.drawImage(QRectF(place / ratio, QSizeF(band->image.size()) / ratio), band->image);
    return true;
}

void Renderer::drawText(QPainter& p, const QRectF& box, Qt::Alignment align, const QString& text) {
    const QFont& font = p.font();
    const PreparedText& laidOut = prepareText(font, text, box.width(), align);
    if (!laidOut.oneLine) {
        p.drawText(box, int(align) | Qt::TextWordWrap, text);
        return;
    }
    double y = box.top();
    if (align & Qt::AlignVCenter)
        y += (box.height() - laidOut.height) / 2;
    else if (align & Qt::AlignBottom)
        y += box.height() - laidOut.height;
    const QPointF at(box.left(), y);
    if (laidOut.ownFont && LargeGlyphs::fillsOutlines(p, font) &&
        m_largeGlyphs.draw(p, at, laidOut.runs))
        return;
    for (const QGlyphRun& run : laidOut.runs)
        p.drawGlyphRun(at, run);
}

} // namespace ember
