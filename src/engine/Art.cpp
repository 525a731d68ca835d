#include "engine/Art.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>
#include <cstdio>

namespace ember {

Art::Art(QString ref, ArtLibrary& library, QString file, QString elementId, QRectF bounds)
    : m_ref(std::move(ref)), m_library(library), m_file(std::move(file)),
      m_elementId(std::move(elementId)), m_bounds(bounds) {}

void Art::paint(QPainter& painter) const {
    // A file that turns out broken when it is first drawn draws nothing here;
    // loading the rest after the first frame reports it and stops the app.
    QSvgRenderer* found = nullptr;
    try {
        found = &m_library.svg(m_file);
    } catch (const AssetError&) {
        return;
    }
    QSvgRenderer& svg = *found;
    if (m_elementId.isEmpty())
        svg.render(&painter, m_bounds);
    else
        svg.render(&painter, m_elementId, m_bounds);
}

namespace {

// Why an SVG file could not be read, for the message: an XML error with its
// place, or nesting deeper than any drawing needs (QtSvg refuses it silently).
QString svgProblem(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    QXmlStreamReader xml(&f);
    int depth = 0, deepest = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement)
            deepest = std::max(deepest, ++depth);
        else if (t == QXmlStreamReader::EndElement)
            --depth;
    }
    if (xml.hasError())
        return QStringLiteral("%1 at line %2, column %3")
            .arg(xml.errorString())
            .arg(xml.lineNumber())
            .arg(xml.columnNumber());
    if (deepest > 1000)
        return QStringLiteral("its elements nest %1 deep").arg(deepest);
    return QStringLiteral("QtSvg could not draw it");
}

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
    // The manifest of bounds lets start-up skip parsing what it does not draw;
    // without it (or for a picture it lacks) the file is parsed at once.
    QFile manifest(m_rootDir + QStringLiteral("/bounds.json"));
    if (manifest.open(QIODevice::ReadOnly)) {
        const QJsonObject all = QJsonDocument::fromJson(manifest.readAll()).object();
        for (auto it = all.begin(); it != all.end(); ++it) {
            const QJsonArray r = it.value().toArray();
            if (r.size() == 4)
                m_manifest[it.key()] =
                    QRectF(r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble());
        }
    }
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

QSvgRenderer& ArtLibrary::svg(const QString& file) {
    std::unique_ptr<QSvgRenderer>& svg = m_files[file];
    if (!svg) {
        const QString path = m_rootDir + u'/' + file;
        if (!QFileInfo::exists(path)) {
            m_files.erase(file);
            throw AssetError(("missing art file " + path).toStdString());
        }
        // QtSvg reports a file it cannot read with a warning of its own,
        // often without a reason; the reason goes into one message instead.
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                if (type != QtWarningMsg || qstrcmp(context.category, "qt.svg") != 0)
                    std::fprintf(stderr, "%s\n", qPrintable(message));
            });
        auto loaded = std::make_unique<QSvgRenderer>(path);
        qInstallMessageHandler(previous);
        if (!loaded->isValid()) {
            m_files.erase(file);
            throw AssetError(QStringLiteral("art file %1 is not a readable SVG: %2")
                                 .arg(path, svgProblem(path))
                                 .toStdString());
        }
        svg = std::move(loaded);
    }
    return *svg;
}

void ArtLibrary::loadAll() {
    for (const auto& [ref, art] : m_arts) {
        const qsizetype hash = ref.indexOf(u'#');
        svg(hash < 0 ? ref : ref.left(hash));
    }
}

std::vector<const Art*> ArtLibrary::pictures() const {
    std::vector<const Art*> out;
    for (const auto& [ref, art] : m_arts)
        out.push_back(art.get());
    return out;
}

QRectF ArtLibrary::boundsFromFile(const QString& ref) {
    const qsizetype hash = ref.indexOf(u'#');
    const QString file = hash < 0 ? ref : ref.left(hash);
    const QString element = hash < 0 ? QString() : ref.mid(hash + 1);
    QSvgRenderer& r = svg(file);
    if (element.isEmpty())
        return r.viewBoxF();
    if (!r.elementExists(element))
        throw AssetError(
            ("art file " + m_rootDir + u'/' + file + " has no element #" + element).toStdString());
    return r.transformForElement(element).mapRect(r.boundsOnElement(element));
}

namespace {

// A picture is at most this many design units on a side (the design is 1136
// x 640); anything larger is a broken file, not art.
constexpr double kMaxArtUnits = 10000;
// No raster is larger than this on a side, whatever scales a layout nests.
constexpr double kMaxRasterPixels = 32767; // QPainter's own limit

} // namespace

const Art* ArtLibrary::get(const QString& ref) {
    if (auto it = m_arts.find(ref); it != m_arts.end())
        return it->second.get();

    const qsizetype hash = ref.indexOf(u'#');
    const QString file = hash < 0 ? ref : ref.left(hash);
    const QString element = hash < 0 ? QString() : ref.mid(hash + 1);
    QRectF bounds;
    if (auto known = m_manifest.find(ref); known != m_manifest.end()) {
        if (!QFileInfo::exists(m_rootDir + u'/' + file))
            throw AssetError(("missing art file " + m_rootDir + u'/' + file).toStdString());
        bounds = known->second;
    } else {
        bounds = boundsFromFile(ref);
    }
    const auto sane = [](double v) { return std::isfinite(v) && std::abs(v) <= kMaxArtUnits; };
    if (!sane(bounds.x()) || !sane(bounds.y()) || !sane(bounds.width()) || !sane(bounds.height()) ||
        bounds.width() < 0 || bounds.height() < 0)
        throw AssetError(QStringLiteral("art file %1/%2: picture %3 measures %4 x %5 at (%6, %7), "
                                        "outside 0 to %8 units")
                             .arg(m_rootDir, file, ref)
                             .arg(bounds.width())
                             .arg(bounds.height())
                             .arg(bounds.x())
                             .arg(bounds.y())
                             .arg(kMaxArtUnits)
                             .toStdString());
    auto art = std::make_unique<Art>(ref, *this, file, element, bounds);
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
    const double w = std::ceil(b.width() * scale), h = std::ceil(b.height() * scale);
    // Past twice the whole budget no picture is one a window shows.
    const double bytes = w * h * 4;
    if (!(w <= kMaxRasterPixels && h <= kMaxRasterPixels &&
          bytes <= 2.0 * double(m_rasters.maxCost()))) {
        // Scales nested in a layout can multiply past any screen: such a
        // picture is drawn as nothing rather than allocated.
        m_oversizedKey = key;
        m_oversized = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        m_oversized.fill(Qt::transparent);
        return m_oversized;
    }
    const QSize size(std::max(1, int(w)), std::max(1, int(h)));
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
