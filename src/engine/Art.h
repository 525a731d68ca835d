#pragma once

#include "engine/AssetError.h"

#include <QCache>
#include <QImage>
#include <QRectF>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

class QPainter;
class QSvgRenderer;

namespace ember {

// One picture: a whole SVG file, or one element of it ("file.svg#id"), drawn
// at its place in the file's own coordinates (one SVG unit is one design unit).
class Art {
public:
    Art(QString ref, std::shared_ptr<QSvgRenderer> svg, QString elementId, QRectF bounds);
    const QString& ref() const { return m_ref; }
    QRectF bounds() const { return m_bounds; }
    void paint(QPainter& painter) const;

private:
    QString m_ref;
    std::shared_ptr<QSvgRenderer> m_svg;
    QString m_elementId;
    QRectF m_bounds;
};

// Loads and keeps every picture; hands out rasterised copies of them at a
// given scale so that steady frames blit images instead of parsing vectors.
struct RasterKey {
    const Art* art;
    double scale;
    QRgb tint;
    bool tinted;
    bool smooth;
    bool operator==(const RasterKey&) const = default;
};
size_t qHash(const RasterKey& k, size_t seed = 0);

class ArtLibrary {
public:
    explicit ArtLibrary(QString rootDir, qint64 rasterBudgetBytes = 24ll << 20);
    ~ArtLibrary();

    // Throws AssetError naming the file when it is missing or not an SVG.
    const Art* get(const QString& ref);

    // The art drawn at the given scale, tinted (every colour replaced, alpha
    // kept) when a tint is given; its top-left is bounds().topLeft() * scale.
    const QImage& raster(const Art& art, double scale, std::optional<QColor> tint, bool smooth);

private:
    QString m_rootDir;
    std::map<QString, std::shared_ptr<QSvgRenderer>> m_files;
    std::map<QString, std::unique_ptr<Art>> m_arts;
    QCache<RasterKey, QImage> m_rasters;
    QImage m_oversized;
};

} // namespace ember
