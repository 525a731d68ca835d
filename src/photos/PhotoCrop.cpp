/*
 * Renders the photo, as it was placed in its holder, into the four pictures of a CroppedPhoto,
 * then paints the wall's square onto the social card.
 */
#include "photos/PhotoCrop.h"

#include "engine/Renderer.h"

#include <QPainter>

namespace ember {

namespace {

constexpr int kServerSide = 378;
constexpr int kSocialSide = 600;
constexpr double kSocialPhotoScale = 1.01;
const QPointF kSocialPhotoAt(111, 80);

} // namespace

CroppedPhoto cropPhoto(ArtLibrary& art, const Node& holder, const Node& layer, const Node& mask,
                       const Node& socialCard) {
    Renderer renderer(art);
    CroppedPhoto out;
    // The mask's rectangle in its parent's coordinates, the space the layer's own matrix maps into
    // when both share that parent.
    const QRectF maskRect = mask.localTransform().mapRect(mask.bounds());
    out.cropped = renderer.renderNode(layer, layer.localTransform(), maskRect.size().toSize(),
                                      maskRect, RenderQuality::Best, Qt::white);
    const QSize square(kServerSide, kServerSide);
    out.final = renderer.renderNode(holder, QTransform(), square, std::nullopt, RenderQuality::Best,
                                    Qt::white);
    out.server = renderer.renderNode(holder, QTransform(), square, std::nullopt,
                                     RenderQuality::Best, Qt::white);
    out.social = renderer.renderNode(socialCard, QTransform(), QSize(kSocialSide, kSocialSide),
                                     std::nullopt, RenderQuality::Best, Qt::white);
    // The square goes on the card as it is, without smoothing.
    QPainter p(&out.social);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Translating before scaling keeps the offset unscaled: pixel (100, 100) lands at (212, 181).
    // The square's far corner comes to about (493, 462), inside the 600 x 600 card.
    p.translate(kSocialPhotoAt);
    p.scale(kSocialPhotoScale, kSocialPhotoScale);
    p.drawImage(QPointF(0, 0), out.server);
    return out;
}

} // namespace ember
