#include "engine/Art.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace ember {

Art::Art(QString ref, std::shared_ptr<QSvgRenderer> svg, QString elementId, QRectF bounds)
    : m_ref(std::move(ref)), m_svg(std::move(svg)), m_elementId(std::move(elementId)),
      m_bounds(bounds) {}

void Art::paint(QPainter& painter) const {
    if (m_elementId.isEmpty())
        m_svg->render(&painter, m_bounds);
    else
        m_svg->render(&painter, m_elementId, m_bounds);
}

namespace {

// QtSvg always smooths edges; without smoothing, the silhouette is made hard
// again by rounding every pixel's coverage to all or nothing.
void hardenEdges(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            if (a == 255)
                continue;
            line[x] = a < 128 ? 0 : qUnpremultiply(px) | 0xff000000u;
        }
    }
}

} // namespace

size_t qHash(const RasterKey& k, size_t seed) {
    return qHashMulti(seed, k.art, k.scale, k.tint, k.tinted, k.smooth);
}

ArtLibrary::ArtLibrary(QString rootDir, qint64 rasterBudgetBytes) : m_rootDir(std::move(rootDir)) {
    m_rasters.setMaxCost(rasterBudgetBytes);
}

ArtLibrary::~ArtLibrary() = default;

void ArtLibrary::fitBudgetTo(QSize devicePixels) {
    // Four window-sized images: the background, an overlay over it and room
    // for the pictures of a slide in between.
    constexpr qint64 kWindows = 4;
    const qint64 window =
        qint64(std::max(0, devicePixels.width())) * std::max(0, devicePixels.height()) * 4;
    m_rasters.setMaxCost(std::max(kMinBudgetBytes, kWindows * window));
}

const Art* ArtLibrary::get(const QString& ref) {
    if (auto it = m_arts.find(ref); it != m_arts.end())
        return it->second.get();

    const qsizetype hash = ref.indexOf(u'#');
    const QString file = hash < 0 ? ref : ref.left(hash);
    const QString element = hash < 0 ? QString() : ref.mid(hash + 1);
    const QString path = m_rootDir + u'/' + file;

    std::shared_ptr<QSvgRenderer>& svg = m_files[file];
    if (!svg) {
        if (!QFileInfo::exists(path)) {
            m_files.erase(file);
            throw AssetError(("missing art file " + path).toStdString());
        }
        auto loaded = std::make_shared<QSvgRenderer>(path);
        if (!loaded->isValid()) {
            m_files.erase(file);
            throw AssetError(("art file is not a readable SVG: " + path).toStdString());
        }
        svg = loaded;
    }

    QRectF bounds;
    if (element.isEmpty()) {
        bounds = svg->viewBoxF();
    } else {
        if (!svg->elementExists(element))
            throw AssetError(("art file " + path + " has no element #" + element).toStdString());
        bounds = svg->transformForElement(element).mapRect(svg->boundsOnElement(element));
    }
    auto art = std::make_unique<Art>(ref, svg, element, bounds);
    const Art* result = art.get();
    m_arts.emplace(ref, std::move(art));
    return result;
}

const QImage& ArtLibrary::raster(const Art& art, double scale, std::optional<QColor> tint,
                                 bool smooth) {
    const RasterKey key{&art, scale, tint ? tint->rgba() : 0u, tint.has_value(), smooth};
    if (const QImage* hit = m_rasters.object(key))
        return *hit;
    if (m_oversizedKey == key)
        return m_oversized;
    ++m_rasterisations;

    const QRectF b = art.bounds();
    const QSize size(std::max(1, int(std::ceil(b.width() * scale))),
                     std::max(1, int(std::ceil(b.height() * scale))));
    auto image = std::make_unique<QImage>(size, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    {
        QPainter p(image.get());
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setRenderHint(QPainter::TextAntialiasing, smooth);
        p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        p.scale(scale, scale);
        p.translate(-b.topLeft());
        art.paint(p);
        if (tint) {
            p.resetTransform();
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(image->rect(), *tint);
        }
    }
    if (!smooth)
        hardenEdges(*image);
    const qint64 cost = image->sizeInBytes();
    if (cost > m_rasters.maxCost()) {
        m_oversizedKey = key;
        m_oversized = std::move(*image);
        return m_oversized;
    }
    m_rasters.insert(key, image.release(), cost);
    return *m_rasters.object(key);
}

} // namespace ember
