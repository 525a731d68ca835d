#include "engine/Art.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThread>
#include <QXmlStreamReader>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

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
    paint(painter, *found);
}

void Art::paint(QPainter& painter, QSvgRenderer& svg) const {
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
void hardenEdges(QRgb* pixels, int count) {
    for (int x = 0; x < count; ++x) {
        const QRgb px = pixels[x];
        const int a = qAlpha(px);
        if (a != 255)
            pixels[x] = a < 128 ? 0 : qUnpremultiply(px) | 0xff000000u;
    }
}

// A new transparent image. A large one's memory comes from the kernel
// zeroed and mapped in one call, instead of a page fault for every 4 KiB
// and then a pass to clear it: at start-up, clearing a window-sized picture
// at a pixel ratio of 2 took 8-10 ms, and mapped at once it takes half.
// One drawn by several workers at once is not populated here: each faults
// in the pages of its own rows, side by side.
QImage blankImage(QSize size, bool populate = true) {
#ifdef __linux__
    const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
    if (bytes >= (1 << 20)) {
        void* memory = mmap(nullptr, size_t(bytes), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | (populate ? MAP_POPULATE : 0), -1, 0);
        if (memory != MAP_FAILED) {
            struct Mapping {
                void* at;
                size_t bytes;
            };
            auto* mapping = new Mapping{memory, size_t(bytes)};
            return QImage(
                static_cast<uchar*>(memory), size.width(), size.height(), size.width() * 4,
                QImage::Format_ARGB32_Premultiplied,
                [](void* info) {
                    const auto* m = static_cast<Mapping*>(info);
                    munmap(m->at, m->bytes);
                    delete m;
                },
                mapping);
        }
    }
#endif
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The rectangle grown a line of pixels at a time on each side while the
// line is opaque, so that it is not cut to a grid of blocks.
QRect growOpaque(const QImage& image, QRect heart) {
    const auto opaqueLine = [&](int x0, int y0, int x1, int y1) {
        if (!image.rect().contains(QPoint(x0, y0)) || !image.rect().contains(QPoint(x1, y1)))
            return false;
        for (int y = y0; y <= y1; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = x0; x <= x1; ++x)
                if (qAlpha(line[x]) != 255)
                    return false;
        }
        return true;
    };
    for (bool grew = true; grew;) {
        grew = false;
        if (opaqueLine(heart.left(), heart.top() - 1, heart.right(), heart.top() - 1)) {
            heart.setTop(heart.top() - 1);
            grew = true;
        }
        if (opaqueLine(heart.left(), heart.bottom() + 1, heart.right(), heart.bottom() + 1)) {
            heart.setBottom(heart.bottom() + 1);
            grew = true;
        }
        if (opaqueLine(heart.left() - 1, heart.top(), heart.left() - 1, heart.bottom())) {
            heart.setLeft(heart.left() - 1);
            grew = true;
        }
        if (opaqueLine(heart.right() + 1, heart.top(), heart.right() + 1, heart.bottom())) {
            heart.setRight(heart.right() + 1);
            grew = true;
        }
    }
    return heart;
}

// The largest rectangle of whole opaque blocks of 8 x 8 pixels (a block at
// the edge may be smaller), found from each column's run of opaque blocks
// ending at each row: a picture's opaque heart, such as a banner's inside
// its rounded corners, in one pass over its pixels.
QRect opaqueBlocks(QImage& image, bool harden) {
    constexpr int kBlock = 8;
    const int cols = (image.width() + kBlock - 1) / kBlock;
    const int rows = (image.height() + kBlock - 1) / kBlock;
    std::vector<char> open(size_t(cols) * rows, 1);
    const auto opaque = [](const QRgb* px, int n) {
        QRgb all = 0xff000000u;
        if (n == kBlock) {
            for (int x = 0; x < kBlock; ++x)
                all &= px[x];
        } else {
            for (int x = 0; x < n; ++x)
                all &= px[x];
        }
        return qAlpha(all) == 255;
    };
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        char* row = open.data() + size_t(y / kBlock) * cols;
        // Eight pixels at a time, without a branch for an opaque run; the
        // edges are hardened in the same pass, where they are found.
        for (int c = 0; c < cols; ++c) {
            const int x0 = c * kBlock, n = std::min(image.width() - x0, kBlock);
            bool all = opaque(line + x0, n);
            if (!all && harden) {
                hardenEdges(line + x0, n);
                all = opaque(line + x0, n);
            }
            row[c] &= char(all);
        }
    }
    std::vector<int> height(cols + 1, 0); // a last zero column closes every run
    std::vector<int> stack;
    QRect best;
    qint64 bestArea = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            height[c] = open[size_t(r) * cols + c] ? height[c] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= cols; ++c) {
            while (!stack.empty() && height[stack.back()] >= height[c]) {
                const int h = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const qint64 area = qint64(h) * (c - left);
                if (h > 0 && area > bestArea) {
                    bestArea = area;
                    best = QRect(left, r - h + 1, c - left, h);
                }
            }
            stack.push_back(c);
        }
    }
    if (best.isEmpty())
        return {};
    return growOpaque(image, QRect(best.x() * kBlock, best.y() * kBlock, best.width() * kBlock,
                                   best.height() * kBlock)
                                 .intersected(image.rect()));
}

// A picture without a single see-through pixel (the board's background, a
// screen's panel) is marked as opaque: drawn, it is a plain copy of its
// pixels rather than a blend of each with what lies under it.
// Without smoothing every edge is hardened first, in the same pass.
Raster finish(QImage image, bool harden) {
    const QRect opaque = opaqueBlocks(image, harden);
    if (opaque == image.rect())
        image.reinterpretAsFormat(QImage::Format_RGB32);
    return {std::move(image), opaque};
}

// The size in pixels of a picture's raster at this scale.
QSize rasterSize(const Art& art, double scale) {
    const QRectF b = art.bounds();
    return {std::max(1, int(std::ceil(b.width() * scale))),
            std::max(1, int(std::ceil(b.height() * scale)))};
}

qint64 rasterBytes(const Art& art, double scale) {
    const QSize size = rasterSize(art, scale);
    return qint64(size.width()) * size.height() * 4;
}

RasterKey keyFor(const Art& art, double scale, std::optional<QColor> tint, bool smooth) {
    return {&art, scale, tint ? tint->rgba() : 0u, tint.has_value(), smooth};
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

ArtLibrary::~ArtLibrary() {
    // Workers still drawing are waited for: they use the pictures.
    for (auto& f : m_prefetching)
        f.wait();
}

void ArtLibrary::fitBudgetTo(QSize devicePixels) {
    // Four window-sized images: the background, an overlay over it and room
    // for the pictures of a slide in between.
    constexpr qint64 kWindows = 4;
    const qint64 window =
        qint64(std::max(0, devicePixels.width())) * std::max(0, devicePixels.height()) * 4;
    m_windowBytes = window;
    m_rasters.setMaxCost(std::max(kMinBudgetBytes, kWindows * window));
}

ArtLibrary::Holdings ArtLibrary::holdings() const {
    Holdings h{m_rasters.totalCost(), int(m_rasters.size())};
    for (const KeptBand& k : m_keptBands) {
        h.bytes += k.band.image.sizeInBytes();
        ++h.pictures;
    }
    if (m_oversizedKey) {
        h.bytes += m_oversized.image.sizeInBytes();
        ++h.pictures;
    }
    return h;
}

void ArtLibrary::beginShown() {
    m_shown.clear();
    m_filesKept.clear();
    m_backdrops.clear();
}

void ArtLibrary::markDrawnFromVectors(const Art& art) {
    m_filesKept.insert(art.file());
}

void ArtLibrary::markShown(const Art& art, double scale, std::optional<QColor> tint, bool smooth) {
    m_shown.insert(keyFor(art, scale, tint, smooth));
}

void ArtLibrary::markBackdrop(const Art& art, double scale, std::optional<QColor> tint,
                              bool smooth) {
    // A small one is kept as any picture shown: drawing it again whole
    // costs little, and its bytes do not count.
    if (rasterBytes(art, scale) < std::max<qint64>(1, m_windowBytes / 4)) {
        markShown(art, scale, tint, smooth);
        return;
    }
    m_backdrops.insert(keyFor(art, scale, tint, smooth));
    m_filesKept.insert(art.file());
}

void ArtLibrary::endShown() {
    // The four window-sized images of the budget are room for a slide, in
    // which two screens and the pictures between them show at once; at
    // rest the window shows one screen, and most of the room is let go.
    struct Away {
        qint64 bytes;
        RasterKey key;
    };
    std::vector<Away> away;
    const QList<RasterKey> keys = m_rasters.keys();
    for (const RasterKey& key : keys)
        if (!m_shown.contains(key))
            away.push_back({m_rasters.object(key)->image.sizeInBytes(), key});
    std::sort(away.begin(), away.end(),
              [](const Away& a, const Away& b) { return a.bytes < b.bytes; });
    const qint64 large = std::max<qint64>(1, m_windowBytes / 4);
    qint64 kept = 0;
    for (const Away& a : away) {
        if (a.bytes < large && kept + a.bytes <= kOffScreenBytes)
            kept += a.bytes;
        else
            m_rasters.remove(a.key);
    }
    if (m_oversizedKey && !m_shown.contains(*m_oversizedKey)) {
        m_oversizedKey.reset();
        m_oversized = {};
    }
    // A parsed file holds its whole document (a few megabytes for all of
    // them); it is read again in a few milliseconds, on the workers that
    // rasterise its pictures.
    std::erase_if(m_files, [this](const auto& file) { return !m_filesKept.contains(file.first); });
    m_shown.clear();
    m_filesKept.clear();
    m_letGo = std::exchange(m_backdrops, {});
    m_keptBands.clear();
}

// QtSvg reports a file it cannot read with a warning of its own, often
// without a reason; while one of these lives, those warnings are kept out
// and the reason goes into one message instead.
class QuietSvgWarnings {
public:
    QuietSvgWarnings()
        : m_previous(qInstallMessageHandler(
              [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
                  if (type != QtWarningMsg || qstrcmp(context.category, "qt.svg") != 0)
                      std::fprintf(stderr, "%s\n", qPrintable(message));
              })) {}
    ~QuietSvgWarnings() { qInstallMessageHandler(m_previous); }
    QuietSvgWarnings(const QuietSvgWarnings&) = delete;
    QuietSvgWarnings& operator=(const QuietSvgWarnings&) = delete;

private:
    QtMessageHandler m_previous;
};

namespace {

// The words a picture draws (each <text> element's content) in the user's
// language, with the context "art" (tools/layout_texts.py hands them to
// lupdate). A picture without words is passed on as it is.
QByteArray translateSvgTexts(const QByteArray& svg) {
    if (!svg.contains("<text"))
        return svg;
    static const QRegularExpression kText(QStringLiteral("(<text\\b[^>]*>)([^<]+)(</text>)"));
    const QString source = QString::fromUtf8(svg);
    QString out;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& m : kText.globalMatch(source)) {
        const QString words = m.captured(2);
        QString plain = words;
        plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QString shown = QCoreApplication::translate("art", plain.toUtf8().constData());
        out += source.mid(from, m.capturedStart(2) - from);
        out += shown == plain ? words : shown.toHtmlEscaped();
        from = m.capturedEnd(2);
    }
    return (out + source.mid(from)).toUtf8();
}

// The file parsed, or nothing when it is missing or unreadable. Safe on any
// thread; the renderer belongs to the given thread afterwards.
std::unique_ptr<QSvgRenderer> parseSvg(const QString& path, QThread* owner) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto loaded = std::make_unique<QSvgRenderer>(translateSvgTexts(file.readAll()));
    if (!loaded->isValid())
        return nullptr;
    if (loaded->thread() != owner)
        loaded->moveToThread(owner);
    return loaded;
}

} // namespace

QSvgRenderer& ArtLibrary::svg(const QString& file) {
    std::unique_ptr<QSvgRenderer>& svg = m_files[file];
    if (!svg) {
        const QString path = m_rootDir + u'/' + file;
        {
            const QuietSvgWarnings quiet;
            svg = parseSvg(path, QThread::currentThread());
        }
        if (!svg) {
            m_files.erase(file);
            if (!QFileInfo::exists(path))
                throw AssetError(("missing art file " + path).toStdString());
            throw AssetError(QStringLiteral("art file %1 is not a readable SVG: %2")
                                 .arg(path, svgProblem(path))
                                 .toStdString());
        }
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

namespace {

// Paints the rows from top to bottom of the picture's raster at the key's
// scale and tint (svg its parsed file, none for a file that is broken: it
// draws as nothing) into memory whose first line, that of row top, is at
// line: through the whole raster's geometry, with the other rows clipped
// away, so that they are the pixels of the same rows of the whole.
void paintRows(const Art& art, QSvgRenderer* svg, const RasterKey& key, uchar* line,
               qsizetype bytesPerLine, int width, int top, int bottom) {
    // Painted through an image over the pixels: an image keeps the paint
    // engine it was painted with, and the engine's buffers, for as long as
    // it lives (about 20 KB a picture, more for the large ones), and this
    // one's goes with it. It starts top rows above the memory given, rows
    // that are clipped away.
    QImage view(line - qsizetype(top) * bytesPerLine, width, bottom, bytesPerLine,
                QImage::Format_ARGB32_Premultiplied);
    const QRect drawn(0, top, width, bottom - top);
    QPainter p(&view);
    if (top > 0)
        p.setClipRect(drawn);
    p.setRenderHint(QPainter::Antialiasing, key.smooth);
    p.setRenderHint(QPainter::TextAntialiasing, key.smooth);
    p.setRenderHint(QPainter::SmoothPixmapTransform, key.smooth);
    p.scale(key.scale, key.scale);
    p.translate(-art.bounds().topLeft());
    if (svg)
        art.paint(p, *svg);
    if (key.tinted) {
        p.resetTransform();
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(drawn, QColor::fromRgba(key.tint));
    }
}

// The picture drawn at the key's scale and tint, or only the rows from top
// to bottom of it when they are given.
Raster drawRaster(const Art& art, QSvgRenderer* svg, const RasterKey& key,
                  std::optional<std::pair<int, int>> rows = std::nullopt) {
    const QSize size = rasterSize(art, key.scale);
    const int top = rows ? rows->first : 0;
    const int bottom = rows ? rows->second : size.height();
    QImage image = blankImage(QSize(size.width(), bottom - top));
    paintRows(art, svg, key, image.bits(), image.bytesPerLine(), image.width(), top, bottom);
    return finish(std::move(image), !key.smooth);
}

} // namespace

bool ArtLibrary::fits(const Art& art, double scale) const {
    const QRectF b = art.bounds();
    const double w = std::ceil(b.width() * scale), h = std::ceil(b.height() * scale);
    // Past twice the whole budget no picture is one a window shows.
    return w <= kMaxRasterPixels && h <= kMaxRasterPixels &&
           w * h * 4 <= 2.0 * double(m_rasters.maxCost());
}

void ArtLibrary::keep(const RasterKey& key, Raster raster) {
    const qint64 cost = raster.image.sizeInBytes();
    if (cost > m_rasters.maxCost()) {
        m_oversizedKey = key;
        m_oversized = std::move(raster);
        return;
    }
    m_rasters.insert(key, new Raster(std::move(raster)), cost);
}

QRect ArtLibrary::opaqueArea(const Art& art, double scale, std::optional<QColor> tint,
                             bool smooth) {
    const RasterKey key = keyFor(art, scale, tint, smooth);
    // A tint keeps each pixel's alpha, unless the tint is itself see-through.
    if (tint && tint->alpha() != 255)
        return {};
    if (const Raster* hit = m_rasters.object(key))
        return hit->opaque;
    if (m_oversizedKey == key)
        return m_oversized.opaque;
    return {};
}

std::optional<ArtLibrary::Band> ArtLibrary::band(const Art& art, double scale,
                                                 std::optional<QColor> tint, bool smooth, int top,
                                                 int bottom) {
    const RasterKey key = keyFor(art, scale, tint, smooth);
    if (!m_letGo.contains(key) || m_rasters.contains(key) || m_oversizedKey == key || m_prefetch)
        return std::nullopt;
    const int height = rasterSize(art, scale).height();
    top = std::max(0, top);
    bottom = std::min(height, bottom);
    if (bottom <= top)
        return Band{};
    if (qint64(bottom - top) * 4 > height)
        return std::nullopt;
    // Drawn where it was, the paint's clip keeping the rows asked for.
    for (const KeptBand& kept : m_keptBands)
        if (kept.key == key && kept.band.top <= top &&
            kept.band.top + kept.band.image.height() >= bottom)
            return kept.band;
    QSvgRenderer* file = nullptr;
    try {
        file = &svg(art.file());
    } catch (const AssetError&) {
        // Drawn as nothing, as its raster would be.
    }
    ++m_bandsDrawn;
    const Band band{drawRaster(art, file, key, std::pair(top, bottom)).image, top};
    m_keptBands.push_back({key, band});
    qint64 kept = 0;
    for (const KeptBand& k : m_keptBands)
        kept += k.band.image.sizeInBytes();
    while (kept > std::max<qint64>(1, m_windowBytes / 4) && !m_keptBands.empty()) {
        kept -= m_keptBands.front().band.image.sizeInBytes();
        m_keptBands.erase(m_keptBands.begin());
    }
    return band;
}

const QImage& ArtLibrary::raster(const Art& art, double scale, std::optional<QColor> tint,
                                 bool smooth) {
    const RasterKey key = keyFor(art, scale, tint, smooth);
    if (const Raster* hit = m_rasters.object(key))
        return hit->image;
    if (m_oversizedKey == key)
        return m_oversized.image;
    if (!fits(art, scale)) {
        // Scales nested in a layout can multiply past any screen: such a
        // picture is drawn as nothing rather than allocated.
        m_oversizedKey = key;
        m_oversized = {QImage(1, 1, QImage::Format_ARGB32_Premultiplied), QRect()};
        m_oversized.image.fill(Qt::transparent);
        return m_oversized.image;
    }
    if (m_prefetch) {
        collectPrefetched();
        if (const Raster* hit = m_rasters.object(key))
            return hit->image;
    }
    if (m_deferring) {
        if (std::find(m_deferred.begin(), m_deferred.end(), key) == m_deferred.end())
            m_deferred.push_back(key);
        if (m_blank.isNull()) {
            m_blank = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
            m_blank.fill(Qt::transparent);
        }
        return m_blank;
    }
    ++m_rasterisations;
    QSvgRenderer* file = nullptr;
    try {
        file = &svg(art.file());
    } catch (const AssetError&) {
        // Drawn as nothing; loading the rest after the first frame reports it.
    }
    keep(key, drawRaster(art, file, key));
    if (m_oversizedKey == key)
        return m_oversized.image;
    return m_rasters.object(key)->image;
}

// Pictures to draw, by file: each worker takes whole files in turn, parsing
// the ones not parsed yet, since one renderer must not draw on two threads
// at once.
struct ArtLibrary::Batch {
    struct File {
        QString name;
        QSvgRenderer* parsed = nullptr;
        std::unique_ptr<QSvgRenderer> fresh;
        std::vector<RasterKey> keys;
        std::vector<Raster> images;
    };
    // A large picture drawn by several workers at once, a strip of its
    // rows each, into one image made beforehand.
    struct Split {
        RasterKey key;
        QImage image;
        uchar* bits; // the image's pixels, taken on the thread that made it
    };
    struct Strip {
        size_t split;
        int top;
        int bottom;
    };
    QString root;
    QThread* home = nullptr;
    std::vector<File> files;
    std::vector<Split> splits;
    std::vector<Strip> strips;
    std::atomic<size_t> next{0};
    std::atomic<size_t> nextStrip{0};

    // Rows of a picture's raster of this many bytes at most are a strip,
    // and there are no more strips than workers: each strip walks the whole
    // file, whatever it draws of it (at 3479 x 1960, two window-sized
    // pictures took 48 ms side by side, 31 ms in 7 strips each on 15 cores
    // and 40 ms in 13).
    static constexpr qint64 kStripBytes = 4ll << 20;

    void split(const RasterKey& key, size_t workers) {
        const QSize size = rasterSize(*key.art, key.scale);
        const qint64 bytes = qint64(size.width()) * size.height() * 4;
        const int count =
            int(std::min<qint64>(qint64(workers), (bytes + kStripBytes - 1) / kStripBytes));
        const int rows = (size.height() + count - 1) / count;
        QImage image = blankImage(size, false);
        uchar* bits = image.bits();
        splits.push_back({key, std::move(image), bits});
        for (int top = 0; top < size.height(); top += rows)
            strips.push_back({splits.size() - 1, top, std::min(size.height(), top + rows)});
    }

    // own: the files this worker parsed for its strips, since one renderer
    // must not draw on two threads at once.
    void drawStrip(const Strip& strip,
                   std::map<QString, std::unique_ptr<QSvgRenderer>>& own) const {
        const Split& s = splits[strip.split];
        std::unique_ptr<QSvgRenderer>& svg = own[s.key.art->file()];
        if (!svg)
            svg = parseSvg(root + u'/' + s.key.art->file(), QThread::currentThread());
        const qsizetype bytesPerLine = s.image.bytesPerLine();
        const int width = s.image.width();
        uchar* line = s.bits + qsizetype(strip.top) * bytesPerLine;
        paintRows(*s.key.art, svg.get(), s.key, line, bytesPerLine, width, strip.top, strip.bottom);
        // Hardened here, on the worker, rather than all at once at the end.
        if (!s.key.smooth)
            for (int y = strip.top; y < strip.bottom; ++y, line += bytesPerLine)
                hardenEdges(reinterpret_cast<QRgb*>(line), width);
    }

    void work() {
        std::map<QString, std::unique_ptr<QSvgRenderer>> own;
        for (size_t i; (i = nextStrip.fetch_add(1)) < strips.size();)
            drawStrip(strips[i], own);
        for (size_t i; (i = next.fetch_add(1)) < files.size();) {
            File& f = files[i];
            if (!f.parsed) {
                f.fresh = parseSvg(root + u'/' + f.name, home);
                f.parsed = f.fresh.get();
            }
            for (const RasterKey& key : f.keys)
                f.images.push_back(drawRaster(*key.art, f.parsed, key));
        }
    }
};

std::unique_ptr<ArtLibrary::Batch> ArtLibrary::batchOf(const std::vector<RasterKey>& keys,
                                                       bool reuseParsed) const {
    auto batch = std::make_unique<Batch>();
    batch->root = m_rootDir;
    batch->home = QThread::currentThread();
    for (const RasterKey& key : keys) {
        const QString& name = key.art->file();
        auto f = std::find_if(batch->files.begin(), batch->files.end(),
                              [&](const Batch::File& b) { return b.name == name; });
        if (f == batch->files.end()) {
            const auto known = reuseParsed ? m_files.find(name) : m_files.end();
            batch->files.push_back(
                {name, known == m_files.end() ? nullptr : known->second.get(), nullptr, {}, {}});
            f = batch->files.end() - 1;
        }
        f->keys.push_back(key);
    }
    return batch;
}

void ArtLibrary::adopt(Batch& batch) {
    // A broken file is drawn as nothing, and stays unparsed so that loading
    // the rest reports it.
    for (Batch::File& f : batch.files) {
        if (f.fresh && !m_files.count(f.name))
            m_files[f.name] = std::move(f.fresh);
        for (size_t i = 0; i < f.keys.size(); ++i) {
            ++m_rasterisations;
            keep(f.keys[i], std::move(f.images[i]));
        }
    }
    for (Batch::Split& s : batch.splits) {
        ++m_rasterisations;
        keep(s.key, finish(std::move(s.image), false)); // hardened by strips
    }
}

void ArtLibrary::prefetch(const std::vector<QString>& refs, double scale, bool smooth) {
    std::vector<RasterKey> keys;
    for (const QString& ref : refs) {
        const Art* art = get(ref);
        const RasterKey key{art, scale, 0u, false, smooth};
        if (!m_rasters.contains(key) && fits(*art, scale) &&
            std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    if (keys.empty())
        return;
    collectPrefetched();
    // The workers parse files of their own: this thread may draw with the
    // parsed ones meanwhile.
    m_prefetch = batchOf(keys, false);
    m_quietWhilePrefetching = std::make_unique<QuietSvgWarnings>();
    // A few workers: the caller keeps a core of its own.
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t workers = std::min(m_prefetch->files.size(), cores - 1);
    for (size_t w = 0; w < workers; ++w)
        m_prefetching.push_back(
            std::async(std::launch::async, [b = m_prefetch.get()] { b->work(); }));
}

void ArtLibrary::collectPrefetched() {
    if (!m_prefetch)
        return;
    for (auto& f : m_prefetching)
        f.get();
    m_prefetching.clear();
    m_quietWhilePrefetching.reset();
    adopt(*m_prefetch);
    m_prefetch.reset();
}

void ArtLibrary::rasteriseDeferred() {
    if (m_prefetch) {
        collectPrefetched();
        // Pictures the workers made are no longer to draw.
        std::erase_if(m_deferred, [this](const RasterKey& k) { return m_rasters.contains(k); });
    }
    // A window-sized picture (a screen's ground) is drawn in strips on
    // every worker at once: at 3479 x 1960 the board's takes 48 ms on one.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::vector<RasterKey> large;
    if (cores > 1)
        std::erase_if(m_deferred, [&](const RasterKey& k) {
            const bool split = rasterBytes(*k.art, k.scale) > 2 * Batch::kStripBytes;
            if (split)
                large.push_back(k);
            return split;
        });
    // This thread waits for the workers, so they may draw with parsed files.
    const std::unique_ptr<Batch> batch = batchOf(m_deferred, true);
    m_deferred.clear();
    for (const RasterKey& k : large)
        batch->split(k, cores);
    {
        const QuietSvgWarnings quiet;
        const size_t threads = std::min<size_t>(batch->files.size() + batch->strips.size(), cores);
        std::vector<std::thread> pool;
        for (size_t t = 1; t < threads; ++t)
            pool.emplace_back([&batch] { batch->work(); });
        batch->work();
        for (std::thread& t : pool)
            t.join();
    }
    adopt(*batch);
}

} // namespace ember
