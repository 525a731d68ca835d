#pragma once

#include "engine/AssetError.h"

#include <QCache>
#include <QImage>
#include <QRectF>
#include <QSet>
#include <QString>

#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPainter;
class QSvgRenderer;

namespace ember {

class ArtLibrary;

// One picture: a whole SVG file, or one element of it ("file.svg#id"), drawn
// at its place in the file's own coordinates (one SVG unit is one design unit).
// Its file is parsed when it is first drawn, unless its bounds had to be
// learnt from the file at once.
class Art {
public:
    Art(QString ref, ArtLibrary& library, QString file, QString elementId, QRectF bounds);
    const QString& ref() const { return m_ref; }
    QRectF bounds() const { return m_bounds; }
    const QString& file() const { return m_file; }
    void paint(QPainter& painter) const;
    // Draws from a file already parsed: safe on any thread, given a renderer
    // that no other thread draws with meanwhile.
    void paint(QPainter& painter, QSvgRenderer& svg) const;

private:
    QString m_ref;
    ArtLibrary& m_library;
    QString m_file;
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

// A rasterised picture, and the largest rectangle found in it with no
// see-through pixel (in its pixels; empty when none was found).
struct Raster {
    QImage image;
    QRect opaque;
};

class ArtLibrary {
public:
    // The smallest budget of rasterised pictures, enough for the design size.
    static constexpr qint64 kMinBudgetBytes = 24ll << 20;
    // What stays of the pictures off screen once the screen has settled: the
    // small ones (a menu's buttons, the icons of the pieces), at most this
    // much of them.
    static constexpr qint64 kOffScreenBytes = 4ll << 20;

    explicit ArtLibrary(QString rootDir, qint64 rasterBudgetBytes = kMinBudgetBytes);
    ~ArtLibrary();

    // The budget follows the window: a few full-window images at the window's
    // size in device pixels, and never less than the minimum. A larger window
    // raises it; a smaller one lowers it again (dropping the least recently
    // drawn pictures first).
    void fitBudgetTo(QSize devicePixels);
    qint64 budgetBytes() const { return m_rasters.maxCost(); }

    // What the cache holds now: the bytes of every raster kept and how many
    // rasters that is.
    struct Holdings {
        qint64 bytes = 0;
        int pictures = 0;
    };
    Holdings holdings() const;

    // The cache follows what is on screen. Between beginShown() and
    // endShown() the caller names every picture the window shows now (at
    // the scale, tint and smoothing it is drawn with), hidden ones
    // included; endShown() then keeps those and, of the rest, only the
    // smallest, up to kOffScreenBytes, and never one of a quarter of the
    // window or more: a screen that has slid away gives back its
    // window-sized rasters, which are drawn again when it comes back.
    // The parsed files go too, but for those of pictures shown turned or
    // skewed, which are drawn from their vectors at every paint (told with
    // markDrawnFromVectors); a file is parsed again when one of its
    // pictures is next rasterised.
    void beginShown();
    void markShown(const Art& art, double scale, std::optional<QColor> tint, bool smooth);
    void markDrawnFromVectors(const Art& art);
    // A screen's opaque ground that the window shows uncovered (the board's
    // background under its positions): the window's own pixels hold it, so
    // endShown() lets its raster go, unless it is a small one, and keeps its
    // parsed file. A repaint of a few of its rows then draws just those
    // (band()); one of more, or a screen moving over it, rasterises it again,
    // kept until the next endShown().
    void markBackdrop(const Art& art, double scale, std::optional<QColor> tint, bool smooth);
    void endShown();
    // How many times a picture was rasterised (the cache's misses).
    int rasterisations() const { return m_rasterisations; }

    // Throws AssetError naming the file when it is missing or not an SVG.
    // A picture whose bounds the manifest ("bounds.json" in the art folder)
    // gives is not parsed now, only checked to exist: start-up then reads
    // just the pictures its first frame draws.
    const Art* get(const QString& ref);
    // The parsed file, parsed now if it was not yet (throws AssetError).
    QSvgRenderer& svg(const QString& file);
    // Parses every file named so far that is not parsed yet, so that a broken
    // one is found at start-up rather than when its screen first shows.
    void loadAll();
    int parsedFiles() const { return int(m_files.size()); }
    bool isParsed(const QString& file) const { return m_files.count(file) > 0; }
    // Every picture named so far.
    std::vector<const Art*> pictures() const;
    // The bounds of a picture as QtSvg computes them from the file.
    QRectF boundsFromFile(const QString& ref);

    // The art drawn at the given scale, tinted (every colour replaced, alpha
    // kept) when a tint is given; its top-left is bounds().topLeft() * scale.
    const QImage& raster(const Art& art, double scale, std::optional<QColor> tint, bool smooth);
    // Where the raster with these arguments, when it is already made, has no
    // see-through pixel: whatever it is drawn over there is hidden. Empty
    // when it is not made yet (nothing is drawn to find out).
    QRect opaqueArea(const Art& art, double scale, std::optional<QColor> tint, bool smooth);

    // Rows of a backdrop whose raster was let go (markBackdrop), from top up
    // to but not including bottom (in the raster's pixels): drawn now, or
    // a band kept since that holds them (it may hold more rows; top tells
    // where it starts). They are drawn through the whole raster's geometry with the
    // other rows clipped away, so their pixels are those of the same rows of
    // raster(): drawn on their own, moved up, a gradient's steps and an
    // edge's coverage come out a little different. Nothing when the picture
    // is rasterised or was not let go, or when the rows are more than a
    // quarter of it (the whole is then worth rasterising).
    struct Band {
        QImage image; // null when no row of the picture is asked for
        int top = 0;
    };
    std::optional<Band> band(const Art& art, double scale, std::optional<QColor> tint, bool smooth,
                             int top, int bottom);
    // How many bands were drawn so far. A band is kept until the next
    // endShown(), up to a quarter of the window's bytes of them, and rows
    // within a kept one are drawn from it: a countdown whose line reaches
    // past its banner's heart (in a small window) repaints the same rows of
    // the board every second.
    int bandsDrawn() const { return m_bandsDrawn; }

    // While deferring, a picture not rasterised yet is handed out blank and
    // noted instead of being drawn at once; rasteriseDeferred() then draws
    // all of them side by side on worker threads, one file per thread, and
    // a frame painted again has them all. A frame that meets many new
    // pictures (the first one, a new window size) so waits for the slowest
    // picture rather than for their sum.
    void deferMisses(bool on) { m_deferring = on; }
    bool hasDeferred() const { return !m_deferred.empty(); }
    void rasteriseDeferred();

    // Starts parsing and rasterising these pictures on worker threads while
    // the caller goes on (start-up builds the rest of the app meanwhile);
    // the first raster() or rasteriseDeferred() that needs a picture not in
    // the cache waits for them and keeps what they made. A guess that turns
    // out wrong (another scale) only costs the workers' time.
    void prefetch(const std::vector<QString>& refs, double scale, bool smooth);

private:
    struct Batch;
    std::unique_ptr<Batch> batchOf(const std::vector<RasterKey>& keys, bool reuseParsed) const;
    // Keeps what a batch drew and the files it parsed.
    void adopt(Batch& batch);
    void collectPrefetched();
    // Whether a raster of this size may be allocated at all.
    bool fits(const Art& art, double scale) const;
    void keep(const RasterKey& key, Raster raster);

    QString m_rootDir;
    std::map<QString, QRectF> m_manifest;
    std::map<QString, std::unique_ptr<QSvgRenderer>> m_files;
    std::map<QString, std::unique_ptr<Art>> m_arts;
    QCache<RasterKey, Raster> m_rasters;
    // A picture larger than the whole budget is kept on its own, so that
    // drawing it again is not a new rasterisation either.
    std::optional<RasterKey> m_oversizedKey;
    Raster m_oversized;
    // A window's worth of device pixels, in bytes (fitBudgetTo).
    qint64 m_windowBytes = 0;
    QSet<RasterKey> m_shown;
    // Files kept parsed through endShown(): those drawn from their vectors
    // and those of backdrops.
    QSet<QString> m_filesKept;
    // Backdrops marked since beginShown(), and those the last endShown() let
    // go of.
    QSet<RasterKey> m_backdrops;
    QSet<RasterKey> m_letGo;
    struct KeptBand {
        RasterKey key;
        Band band;
    };
    std::vector<KeptBand> m_keptBands; // the oldest first
    int m_rasterisations = 0;
    int m_bandsDrawn = 0;
    bool m_deferring = false;
    std::vector<RasterKey> m_deferred;
    QImage m_blank;
    std::unique_ptr<Batch> m_prefetch;
    std::vector<std::future<void>> m_prefetching;
    std::unique_ptr<class QuietSvgWarnings> m_quietWhilePrefetching;
};

} // namespace ember
