// The picture cache and drawing on high-density screens.

#include "Harness.h"

#include "engine/Layout.h"
#include "engine/Renderer.h"
#include "engine/Text.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <optional>

namespace ember::test {
namespace {

class PicturesTest : public ::testing::Test {
protected:
    ArtLibrary art{assetsDir() + QStringLiteral("/art")};
};

TEST_F(PicturesTest, APictureDrawnAgainAtTheSameScaleIsRasterisedOnce) {
    const Art* gauge = art.get(QStringLiteral("board/gauge.svg#high"));
    art.raster(*gauge, 1.5, std::nullopt, false);
    art.raster(*gauge, 1.5, std::nullopt, false);
    EXPECT_EQ(art.rasterisations(), 1);
    art.raster(*gauge, 2, std::nullopt, false);
    art.raster(*gauge, 1.5, QColor(Qt::red), false);
    EXPECT_EQ(art.rasterisations(), 3) << "another scale or tint is another picture";
}

TEST_F(PicturesTest, TheBudgetFollowsTheWindowAndWindowSizedPicturesStayCached) {
    EXPECT_EQ(art.budgetBytes(), ArtLibrary::kMinBudgetBytes);
    art.fitBudgetTo(QSize(1136, 640));
    EXPECT_EQ(art.budgetBytes(), ArtLibrary::kMinBudgetBytes) << "the design size needs no more";
    art.fitBudgetTo(QSize(3840, 2160));
    const qint64 fourK = art.budgetBytes();
    EXPECT_GE(fourK, 4ll * 3840 * 2160 * 4);

    // Two full-window pictures at 4K, drawn one after the other many times,
    // as a title over the board is while a slide runs.
    const double scale = 2160.0 / 640;
    const Art* title = art.get(QStringLiteral("title/background.svg"));
    const Art* board = art.get(QStringLiteral("board/board.svg"));
    for (int paint = 0; paint < 6; ++paint) {
        EXPECT_GE(art.raster(*title, scale, std::nullopt, false).width(), 3800);
        art.raster(*board, scale, std::nullopt, false);
    }
    EXPECT_EQ(art.rasterisations(), 2);

    art.fitBudgetTo(QSize(1136, 640));
    EXPECT_EQ(art.budgetBytes(), ArtLibrary::kMinBudgetBytes) << "and shrinks back";
}

// Pictures a frame meets for the first time are drawn side by side on worker
// threads (or ahead of time, while start-up goes on): they must be the very
// pixels drawing them one by one gives, each made once.
struct Wanted {
    const char* ref;
    double scale;
    std::optional<QColor> tint;
    bool smooth;
};
const Wanted kWanted[] = {
    {"title/background.svg", 1, std::nullopt, false},
    {"title/logo.svg", 2, std::nullopt, false}, // SVG text, drawn on a worker
    {"board/gauge.svg#high", 1.5, std::nullopt, true},
    {"board/gauge.svg#low", 1.5, std::nullopt, true}, // the same file again
    {"board/banner.svg", 1, QColor(0x66, 0x66, 0x66), false},
    // Window-sized at 3479 x 1960: drawn in strips on several workers.
    {"board/board.svg", 3479.0 / 1136, std::nullopt, false},
    {"title/background.svg", 2.5, QColor(0x20, 0x80, 0xc0), true},
};

TEST_F(PicturesTest, PicturesDrawnSideBySideAreThoseDrawnOneByOne) {
    ArtLibrary alone{assetsDir() + QStringLiteral("/art")};
    for (ArtLibrary* library : {&art, &alone})
        library->fitBudgetTo(QSize(3479, 1960));
    art.deferMisses(true);
    for (const Wanted& w : kWanted) {
        const QImage& blank = art.raster(*art.get(QLatin1String(w.ref)), w.scale, w.tint, w.smooth);
        EXPECT_EQ(blank.size(), QSize(1, 1)) << w.ref << ": not drawn while deferred";
    }
    art.deferMisses(false);
    ASSERT_TRUE(art.hasDeferred());
    art.rasteriseDeferred();
    EXPECT_FALSE(art.hasDeferred());
    EXPECT_EQ(art.rasterisations(), int(std::size(kWanted)));
    for (const Wanted& w : kWanted) {
        const QImage& sideBySide =
            art.raster(*art.get(QLatin1String(w.ref)), w.scale, w.tint, w.smooth);
        const QImage& oneByOne =
            alone.raster(*alone.get(QLatin1String(w.ref)), w.scale, w.tint, w.smooth);
        EXPECT_EQ(sideBySide, oneByOne) << w.ref;
    }
    EXPECT_EQ(art.rasterisations(), int(std::size(kWanted))) << "and kept";
}

TEST_F(PicturesTest, PrefetchedPicturesAreTheOnesDrawnAndAWrongGuessIsDrawnAfresh) {
    ArtLibrary alone{assetsDir() + QStringLiteral("/art")};
    const std::vector<QString> refs{QStringLiteral("title/background.svg"),
                                    QStringLiteral("title/logo.svg")};
    art.prefetch(refs, 1.25, false);
    for (const QString& ref : refs)
        EXPECT_EQ(art.raster(*art.get(ref), 1.25, std::nullopt, false),
                  alone.raster(*alone.get(ref), 1.25, std::nullopt, false))
            << ref.toStdString();
    EXPECT_EQ(art.rasterisations(), 2);
    EXPECT_TRUE(art.isParsed(refs[0])) << "the workers' parse is kept";
    art.raster(*art.get(refs[0]), 1, std::nullopt, false);
    EXPECT_EQ(art.rasterisations(), 3) << "another scale than the guess";
}

TEST(PrefetchedPictures, ABrokenFileDrawsNothingAndIsStillReportedWhenLoaded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, text] :
         {std::pair{"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"},
          std::pair{"bounds.json", "{\"broken.svg\": [0, 0, 20, 10]}"}}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    ArtLibrary art(dir.path());
    const QString ref = QStringLiteral("broken.svg");
    art.prefetch({ref}, 1, false);
    const QImage& drawn = art.raster(*art.get(ref), 1, std::nullopt, false);
    EXPECT_EQ(drawn.size(), QSize(20, 10));
    EXPECT_EQ(drawn.pixel(5, 5), 0u) << "transparent";
    EXPECT_THROW(art.loadAll(), AssetError);
}

TEST_F(PicturesTest, OffScreenTheCacheKeepsOnlyAFewSmallPicturesAndDrawsTheRestAgain) {
    art.fitBudgetTo(QSize(1136, 640));
    const qint64 quarterWindow = 1136ll * 640 * 4 / 4;
    const Art* board = art.get(QStringLiteral("board/board.svg"));
    const Art* title = art.get(QStringLiteral("title/background.svg"));
    const Art* banner = art.get(QStringLiteral("board/banner.svg"));
    art.raster(*board, 1, std::nullopt, false);
    const QImage titleBefore = art.raster(*title, 1, std::nullopt, false).copy();
    // Small pictures, twice as many bytes of them as are kept off screen.
    std::vector<double> scales;
    qint64 small = 0;
    for (double scale = 1; small <= 2 * ArtLibrary::kOffScreenBytes; scale += 0.05) {
        const qint64 bytes = art.raster(*banner, scale, std::nullopt, false).sizeInBytes();
        ASSERT_LT(bytes, quarterWindow);
        small += bytes;
        scales.push_back(scale);
    }
    const qint64 boardBytes = 1136ll * 640 * 4;

    art.beginShown();
    art.markShown(*board, 1, std::nullopt, false);
    art.endShown();
    EXPECT_GE(art.holdings().bytes, boardBytes);
    EXPECT_LE(art.holdings().bytes, boardBytes + ArtLibrary::kOffScreenBytes);
    EXPECT_FALSE(art.isParsed(board->file())) << "parsed files are let go as well";

    struct Case {
        const Art* art;
        double scale;
        bool kept;
        const char* what;
    };
    const Case cases[] = {
        {board, 1, true, "shown"},
        {banner, scales.front(), true, "the smallest off screen"},
        {banner, scales.back(), false, "the largest small one, past the allowance"},
        {title, 1, false, "window-sized and off screen"},
    };
    for (const Case& c : cases) {
        const int before = art.rasterisations();
        art.raster(*c.art, c.scale, std::nullopt, false);
        EXPECT_EQ(art.rasterisations() == before, c.kept) << c.what;
    }
    EXPECT_EQ(art.raster(*title, 1, std::nullopt, false), titleBefore) << "drawn again the same";
}

// A backdrop let go once still is drawn again a few rows at a time, with
// the pixels of those rows of its whole raster, at any scale and at the
// edges; a repaint of more rows, or one of a picture that was not let go,
// draws the whole.
TEST_F(PicturesTest, ABackdropsBandsAreTheRowsOfItsWholeRaster) {
    const Art* board = art.get(QStringLiteral("board/board.svg"));
    const Art* title = art.get(QStringLiteral("title/background.svg"));
    const Art* banner = art.get(QStringLiteral("board/banner.svg"));
    struct Case {
        const Art* art;
        double scale;
        std::optional<QColor> tint;
    };
    const Case cases[] = {
        {board, 3479.0 / 1136, std::nullopt}, // a 4K window
        {board, 1065.0 / 1136, std::nullopt}, // the first window at the design size
        {title, 1.7, std::nullopt},
        {title, 2, QColor(40, 90, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.art->ref().toStdString() + " at " + std::to_string(c.scale));
        art.fitBudgetTo(QSize(int(1136 * c.scale), int(640 * c.scale)));
        art.raster(*c.art, c.scale, c.tint, false);
        art.raster(*banner, c.scale, c.tint, false);
        art.beginShown();
        art.markBackdrop(*c.art, c.scale, c.tint, false);
        art.markBackdrop(*banner, c.scale, c.tint, false); // small: kept as shown
        art.endShown();
        EXPECT_FALSE(art.band(*banner, c.scale, c.tint, false, 0, 4));
        const int height = int(std::ceil(640 * c.scale));
        const std::pair<int, int> rows[] = {
            {0, 7}, {height / 3, height / 3 + 55}, {height - 13, height + 20}, {-9, 3}};
        std::vector<std::optional<ArtLibrary::Band>> bands;
        const int made = art.rasterisations();
        for (const auto& [top, bottom] : rows)
            bands.push_back(art.band(*c.art, c.scale, c.tint, false, top, bottom));
        EXPECT_EQ(art.rasterisations(), made) << "bands are not rasterisations";
        const int drawn = art.bandsDrawn();
        const std::optional<ArtLibrary::Band> again =
            art.band(*c.art, c.scale, c.tint, false, height / 3 + 5, height / 3 + 50);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->top, height / 3);
        EXPECT_EQ(art.bandsDrawn(), drawn) << "rows within a band kept are drawn from it";
        EXPECT_TRUE(art.band(*c.art, c.scale, c.tint, false, height, height + 5)->image.isNull());
        EXPECT_FALSE(art.band(*c.art, c.scale, c.tint, false, 0, height / 3))
            << "a third of the picture is drawn whole";
        const QImage whole = art.raster(*c.art, c.scale, c.tint, false);
        EXPECT_FALSE(art.band(*c.art, c.scale, c.tint, false, 0, 7)) << "rasterised again";
        for (size_t i = 0; i < bands.size(); ++i) {
            ASSERT_TRUE(bands[i]);
            const int top = std::max(0, rows[i].first);
            const int bottom = std::min(height, rows[i].second);
            const ArtLibrary::Band& b = *bands[i];
            EXPECT_LE(b.top, top);
            EXPECT_GE(b.top + b.image.height(), bottom) << "rows " << top << " to " << bottom;
            EXPECT_EQ(b.image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      whole.copy(0, b.top, whole.width(), b.image.height())
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << "rows " << top << " to " << bottom;
        }
    }
}

TEST_F(PicturesTest, APictureLargerThanTheWholeBudgetIsStillNotRasterisedAtEveryPaint) {
    const Art* title = art.get(QStringLiteral("title/background.svg"));
    for (int paint = 0; paint < 4; ++paint)
        art.raster(*title, 4, std::nullopt, false); // 4544 x 2560: over 24 MiB
    EXPECT_EQ(art.rasterisations(), 1);
}

// A picture with no see-through pixel is kept as one (drawing it copies its
// pixels); one with any, even at a corner, keeps its alpha. Either way the
// pixels drawn are those of the picture blended the usual way.
TEST_F(PicturesTest, OnlyAPictureWithNoSeeThroughPixelIsDrawnAsAnOpaqueOne) {
    const struct {
        const char* ref;
        bool opaque;
    } cases[] = {{"board/board.svg", true},
                 {"title/background.svg", true},
                 {"board/banner.svg", false},
                 {"board/gauge.svg#high", false}};
    for (const auto& c : cases) {
        for (bool smooth : {false, true}) {
            const QImage& drawn =
                art.raster(*art.get(QLatin1String(c.ref)), 0.5, std::nullopt, smooth);
            EXPECT_EQ(drawn.format() == QImage::Format_RGB32, c.opaque) << c.ref;
            QImage over(drawn.size(), QImage::Format_ARGB32_Premultiplied);
            over.fill(QColor(200, 0, 0));
            QImage blended = over;
            {
                QPainter p(&over);
                p.drawImage(0, 0, drawn);
                QPainter q(&blended);
                q.drawImage(0, 0, drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
            }
            EXPECT_EQ(over, blended) << c.ref;
        }
    }
}

// Drawn without smoothing, every pixel of a picture is opaque or clear: the
// picture drawn as it is drawn smooth, each pixel then rounded to all or
// nothing, out to the last column of a width no multiple of 8 and in a
// picture large enough for memory of its own.
TEST_F(PicturesTest, WithoutSmoothingEveryPixelIsRoundedToOpaqueOrClear) {
    const struct {
        const char* ref;
        double scale;
    } cases[] = {{"board/banner.svg", 1.0},
                 {"board/banner.svg", 7.0},
                 {"board/gauge.svg#high", 3.375},
                 {"title/logo.svg", 2.0}};
    for (const auto& c : cases) {
        const Art* picture = art.get(QLatin1String(c.ref));
        const QImage drawn = art.raster(*picture, c.scale, std::nullopt, false)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            p.scale(c.scale, c.scale);
            p.translate(-picture->bounds().topLeft());
            picture->paint(p);
        }
        int edges = 0;
        for (int y = 0; y < expected.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(expected.scanLine(y));
            for (int x = 0; x < expected.width(); ++x) {
                const int a = qAlpha(line[x]);
                if (a != 0 && a != 255) {
                    ++edges;
                    line[x] = a < 128 ? 0 : qUnpremultiply(line[x]) | 0xff000000u;
                }
            }
        }
        EXPECT_GT(edges, 0) << c.ref << " has soft edges to round";
        EXPECT_EQ(drawn, expected) << c.ref << " at " << c.scale;
    }
}

// What a picture hides of what lies under it: only pixels with no
// transparency, found once the picture is drawn, and most of a banner.
TEST_F(PicturesTest, APicturesOpaqueHeartHasNoSeeThroughPixelAndIsKnownOnceDrawn) {
    const Art* banner = art.get(QStringLiteral("board/banner.svg"));
    const QColor grey(0x66, 0x66, 0x66);
    for (double scale : {1.0, 3.375}) {
        for (const std::optional<QColor>& tint : {std::optional<QColor>(), std::optional(grey)}) {
            EXPECT_TRUE(art.opaqueArea(*banner, scale, tint, true).isEmpty()) << "not drawn yet";
            const QImage& drawn = art.raster(*banner, scale, tint, true);
            const QRect heart = art.opaqueArea(*banner, scale, tint, true);
            ASSERT_TRUE(drawn.rect().contains(heart)) << scale;
            int seeThrough = 0;
            for (int y = heart.top(); y <= heart.bottom(); ++y)
                for (int x = heart.left(); x <= heart.right(); ++x)
                    seeThrough += qAlpha(drawn.pixel(x, y)) != 255;
            EXPECT_EQ(seeThrough, 0) << scale;
            EXPECT_GT(double(heart.width()) * heart.height(), 0.6 * drawn.width() * drawn.height())
                << "most of the banner, at " << scale;
        }
    }
    QColor glass = grey;
    glass.setAlpha(128);
    art.raster(*banner, 1, glass, true);
    EXPECT_TRUE(art.opaqueArea(*banner, 1, glass, true).isEmpty()) << "a see-through tint";
    const Art* board = art.get(QStringLiteral("board/board.svg"));
    const QImage& whole = art.raster(*board, 0.5, std::nullopt, false);
    EXPECT_EQ(art.opaqueArea(*board, 0.5, std::nullopt, false), whole.rect());
}

// At a device pixel ratio of 2 a picture is rasterised at device resolution:
// the result is the same as drawing the design at twice the size, not the
// design's pixels doubled.
TEST_F(PicturesTest, AtPixelRatioTwoArtIsDrawnAtDeviceResolution) {
    auto root = std::make_unique<Node>(QStringLiteral("root"));
    Node& gauge = root->addChild(std::make_unique<Node>(QStringLiteral("gauge")));
    gauge.setFrames({{QString(), art.get(QStringLiteral("board/gauge.svg#medhigh"))}});
    gauge.setPos(3, 5);
    Renderer renderer(art);
    const QSize logical(80, 96);

    QImage hiDpi(logical * 2, QImage::Format_ARGB32_Premultiplied);
    hiDpi.setDevicePixelRatio(2);
    hiDpi.fill(Qt::white);
    {
        QPainter p(&hiDpi);
        renderer.paint(p, *root, QTransform(), QRectF(QPointF(), QSizeF(logical)));
    }
    QImage twice(logical * 2, QImage::Format_ARGB32_Premultiplied);
    twice.fill(Qt::white);
    {
        QPainter p(&twice);
        renderer.paint(p, *root, QTransform::fromScale(2, 2), QRectF(twice.rect()));
    }
    QImage single(logical, QImage::Format_ARGB32_Premultiplied);
    single.fill(Qt::white);
    {
        QPainter p(&single);
        renderer.paint(p, *root, QTransform(), QRectF(single.rect()));
    }
    hiDpi.setDevicePixelRatio(1);
    EXPECT_EQ(hiDpi, twice);
    const QImage doubled = single.scaled(logical * 2);
    int differing = 0;
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            differing += doubled.pixel(x, y) != hiDpi.pixel(x, y);
    EXPECT_GT(differing, 100) << "the edges have the device's detail, not doubled pixels";
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// Start-up reads only what its first frame draws: the bounds the layouts need
// come from the art folder's manifest, which must match the files.
class DeferredArtTest : public BoardTest {
protected:
    QImage frame(QRect clip = QRect(0, 0, 1136, 640)) {
        QImage image(1136, 640, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        Renderer(art).paint(p, board->root(), QTransform(), QRectF(clip));
        return image;
    }
};

TEST_F(DeferredArtTest, TheManifestMatchesEveryPictureTheLayoutsName) {
    build();
    EXPECT_EQ(art.parsedFiles(), 0) << "every picture the layouts name is in the manifest";
    ASSERT_GT(art.pictures().size(), 50u);
    for (const Art* a : art.pictures()) {
        const QRectF fromFile = art.boundsFromFile(a->ref());
        const QRectF b = a->bounds();
        EXPECT_LT(std::abs(fromFile.x() - b.x()) + std::abs(fromFile.y() - b.y()) +
                      std::abs(fromFile.width() - b.width()) +
                      std::abs(fromFile.height() - b.height()),
                  1e-6)
            << a->ref().toStdString() << ": run build/art_bounds assets";
    }
}

TEST_F(DeferredArtTest, TheTitleGivesItsRastersBackOnceAwayAndTheBoardStaysUnderAScreen) {
    start();
    art.fitBudgetTo(QSize(1136, 640));
    Renderer renderer(art);
    const auto settle = [&] {
        renderer.keepShownPictures(board->root(), QTransform(), QRectF(0, 0, 1136, 640), 1);
    };
    const QImage title = frame();
    settle();
    int made = art.rasterisations();
    frame();
    EXPECT_EQ(art.rasterisations(), made) << "what is shown stays";

    el(u"titleScreen_mc").setY(640);
    const QImage onScreen = frame();
    settle();
    const qint64 onBoard = art.holdings().bytes;
    EXPECT_LT(onBoard, 1136ll * 640 * 4 / 2) << "the small pictures, not the board's background";
    // The board's ground shows uncovered: the window's pixels hold it. A
    // repaint of a few rows over it draws just those, with the same pixels,
    // and rasterises nothing; a whole frame draws it again, and nothing else.
    made = art.rasterisations();
    const QRect few(300, 200, 120, 40);
    EXPECT_EQ(frame(few).copy(few), onScreen.copy(few));
    EXPECT_EQ(art.rasterisations(), made);
    EXPECT_GT(art.bandsDrawn(), 0);
    EXPECT_EQ(frame(), onScreen);
    EXPECT_EQ(art.rasterisations(), made + 1) << "the ground alone drawn again";

    // A screen that hides the whole board keeps it: it shows again as soon
    // as the screen moves away. (Uncovered, the board was let go; the
    // screen's slide in draws it again on the way.)
    el(u"help_mc").setY(320);
    frame();
    el(u"help_mc").setY(0);
    frame();
    settle();
    made = art.rasterisations();
    el(u"help_mc").setY(-640);
    frame();
    EXPECT_EQ(art.rasterisations(), made) << "the board was kept under the help page";

    el(u"titleScreen_mc").setY(0);
    EXPECT_EQ(frame(), title) << "the title drawn again, whole";
    EXPECT_GT(art.rasterisations(), made);
}

// The program paints the title screen alone as its first frame and builds
// the board right after, behind it: both must be the same picture, at the
// design's size and scaled as on larger and denser screens, with the
// quality start-up sets.
TEST_F(DeferredArtTest, TheTitleAloneIsTheBoardsFirstFramePixelForPixel) {
    start();
    const Scene title(loadLayout(runtime.layoutsDir, QStringLiteral("titleScreen.json"), art));
    for (const double scale : {1.0, 1.5, 2.0}) {
        const auto paint = [&](Node& root) {
            QImage image(int(1136 * scale), int(640 * scale), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            Renderer renderer(art);
            renderer.setQuality(RenderQuality::Low);
            renderer.paint(p, root, QTransform::fromScale(scale, scale), QRectF(image.rect()));
            return image;
        };
        const QImage board1 = paint(board->root());
        EXPECT_TRUE(paint(title.root()) == board1) << "at scale " << scale;
        EXPECT_NE(board1.pixel(board1.width() / 2, board1.height() / 2), qRgb(255, 255, 255));
    }
}

TEST_F(DeferredArtTest, TheFirstFrameParsesTheTitleOnlyAndALaterScreenWaitsForItsArt) {
    start();
    frame();
    EXPECT_TRUE(art.isParsed(QStringLiteral("title/background.svg")));
    EXPECT_FALSE(art.isParsed(QStringLiteral("board/board.svg"))) << "hidden by the title";
    EXPECT_FALSE(art.isParsed(QStringLiteral("meat/tbone.svg")));

    el(u"titleScreen_mc").setY(640);
    const QImage lazily = frame(); // the board's art is parsed as it is drawn
    EXPECT_TRUE(art.isParsed(QStringLiteral("board/board.svg")));
    art.loadAll();
    QImage expected(1136, 640, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        Renderer(art).paint(p, board->root(), QTransform(), QRectF(expected.rect()));
    }
    EXPECT_EQ(lazily, expected) << "nothing was drawn blank";
    EXPECT_NE(lazily.pixel(568, 300), qRgb(255, 255, 255));
    EXPECT_GE(art.parsedFiles(), 40);
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// The tail of an eased slide moves by less than a pixel a frame; snapped to
// device pixels those frames change nothing and repaint nothing, and the move
// still ends exactly on its target.
TEST(PixelSteps, FramesThatWouldNotMoveAPixelRepaintNothing) {
    std::map<double, int> repaints;
    for (double step : {0.0, 1.0, 0.5}) {
        ManualClock clock;
        Scheduler scheduler(clock);
        Tweener tweener(scheduler);
        tweener.setPixelStep(step);
        auto root = std::make_unique<Node>(QStringLiteral("root"));
        Node& card = root->addChild(std::make_unique<Node>(QStringLiteral("card")));
        card.setTextField(TextStyle{}, QRectF(0, 0, 200, 40), QStringLiteral("Done"));
        card.setY(640);
        Scene scene(std::move(root));
        scene.takeDamage();
        tweener.to(card, {{{Prop::Y, 0}}, 0.6, Ease::OutExpo, 0, {}});
        int frames = 0, repainted = 0;
        for (double t = 0; t <= 700; t += 1000.0 / 60) {
            clock.set(t);
            scheduler.runDue(true);
            ++frames;
            repainted += !scene.takeDamage().empty();
            if (step > 0) {
                EXPECT_EQ(std::fmod(card.y(), step), 0) << "on a device pixel at " << t;
            }
        }
        EXPECT_EQ(card.y(), 0);
        EXPECT_LT(repainted, frames);
        repaints[step] = repainted;
    }
    EXPECT_GE(repaints[0], 36) << "unsnapped, every frame of the move repaints";
    EXPECT_LE(repaints[1], repaints[0] - 6) << "the sub-pixel tail repaints nothing";
    EXPECT_LT(repaints[1], repaints[0.5]) << "a finer screen has more pixels to move through";
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// A countdown's text repaints around its glyphs only, less than its box, and a
// frame repainted from that damage is the frame painted whole.
TEST(TextRepaints, ATickRepaintsAroundItsGlyphsAndGivesTheWholeFramesPixels) {
    // The layouts are counted below: none is left from a test that ran before.
    forgetPreparedTexts();
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    Renderer renderer(art);
    auto rootNode = std::make_unique<Node>(QStringLiteral("root"));
    Node& ground = rootNode->addChild(std::make_unique<Node>(QStringLiteral("board")));
    ground.setFrames({{QString(), art.get(QStringLiteral("board/board.svg"))}});
    Node* texts[5] = {};
    const Qt::Alignment aligns[5] = {
        Qt::AlignCenter, Qt::AlignRight | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
        Qt::AlignHCenter | Qt::AlignTop, Qt::AlignRight | Qt::AlignBottom};
    for (int i = 0; i < 5; ++i) {
        const QPointF at(134 + 379 * (i % 3), 99 + 280 * (i / 3));
        Node& banner = rootNode->addChild(std::make_unique<Node>(QStringLiteral("banner")));
        banner.setFrames({{QString(), art.get(QStringLiteral("board/banner.svg"))}});
        banner.setPos(at.x(), at.y());
        banner.setTint(QColor(0x66, 0x66, 0x66));
        Node& text = rootNode->addChild(std::make_unique<Node>(QStringLiteral("text")));
        TextStyle style;
        style.size = 24;
        style.bold = true;
        style.align = aligns[i];
        text.setTextField(style, QRectF(0, 0, 180, 36), QStringLiteral("10:00"));
        text.setPos(at.x(), at.y());
        texts[i] = &text;
    }
    Scene scene(std::move(rootNode));
    // A repaint over the last frame, clipped to the area; or, with no frame
    // to go on, the whole frame drawn without a clip, so that nothing is
    // passed over or taken as hidden.
    const auto frame = [&](double scale, double ratio, const QImage* over, const QRegion& area) {
        QImage image =
            over ? *over
                 : QImage(QSize(1136, 640) * scale * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        if (!over)
            image.fill(Qt::black);
        QPainter p(&image);
        if (over)
            p.setClipRegion(area);
        renderer.paint(p, scene.root(), QTransform::fromScale(scale, scale),
                       over ? std::optional(QRectF(area.boundingRect())) : std::nullopt);
        return image;
    };
    // The last but one has a character from another font, which may reach
    // past the line.
    const char* steps[] = {"9:59", "9:58", "FLIP", "", "DONE", "12:00", "\u706b 1:05", "1:05"};
    for (const auto& [scale, ratio] : {std::pair{1.0, 1.0}, {3.375, 1.0}, {1.5, 2.0}}) {
        for (Node* t : texts)
            t->setText(QStringLiteral("10:00"));
        scene.takeDamage();
        QImage shown = frame(scale, ratio, nullptr, {});
        for (const char* step : steps) {
            const int layouts = textLayoutsMade();
            for (Node* t : texts)
                t->setText(QString::fromUtf8(step));
            QRegion area;
            QSizeF largest;
            for (const QRectF& r : scene.takeDamage()) {
                largest = largest.expandedTo(r.size());
                area += QRectF(r.topLeft() * scale, r.size() * scale)
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1);
            }
            if (QLatin1String(step) == QLatin1String("9:58")) {
                EXPECT_LT(largest.width(), 100) << "less than a 180-unit box";
                EXPECT_LT(largest.height(), 33) << "and its line, not its 36-unit height";
                // Only its last digit changed: that digit's place with its
                // overhang, and the whole of the digit beside it that the
                // overhang reaches (a digit is about 17 units across; the
                // whole line's damage is over 70).
                EXPECT_LT(largest.width(), 45) << "the last digit and its neighbour";
            }
            if (QString::fromUtf8(step).startsWith(u'\u706b')) {
                EXPECT_EQ(largest.height(), 36) << "the whole box's height";
            }
            shown = frame(scale, ratio, &shown, area);
            EXPECT_EQ(shown, frame(scale, ratio, nullptr, {}))
                << step << " at " << scale << " and ratio " << ratio;
            // Its damage and its drawing share one layout, made in design
            // units once for every scale.
            EXPECT_EQ(textLayoutsMade() - layouts, scale == 1.0 ? 5 : 0) << step << " at " << scale;
        }
        // One countdown's tick alone draws its banner and nothing under it.
        texts[0]->setText(QStringLiteral("4:59"));
        QRegion area;
        for (const QRectF& r : scene.takeDamage())
            area += QRectF(r.topLeft() * scale, r.size() * scale)
                        .toAlignedRect()
                        .adjusted(-1, -1, 1, 1);
        const int before = renderer.picturesDrawn();
        shown = frame(scale, ratio, &shown, area);
        EXPECT_EQ(renderer.picturesDrawn() - before, 1) << "at " << scale << " and ratio " << ratio;
        EXPECT_EQ(shown, frame(scale, ratio, nullptr, {})) << scale;
    }
}

// A repaint passes over the children outside its area by the bounds their
// parent keeps of them: after any change of what a group holds or where, a
// frame repainted from the damage alone must be the whole frame's pixels.
TEST(Culling, ARepaintFromTheDamageAloneFollowsEveryChangeOfAGroup) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    Renderer renderer(art);
    auto rootNode = std::make_unique<Node>(QStringLiteral("root"));
    Node& ground = rootNode->addChild(std::make_unique<Node>(QStringLiteral("board")));
    ground.setFrames({{QString(), art.get(QStringLiteral("board/board.svg"))}});
    ground.setOpaque(true);
    Node& group = rootNode->addChild(std::make_unique<Node>(QStringLiteral("group")));
    group.setPos(300, 200);
    const auto picture = [&](Node& parent, const char* ref, double x, double y) -> Node& {
        Node& n = parent.addChild(std::make_unique<Node>(QStringLiteral("kid")));
        n.setFrames({{QString(), art.get(QLatin1String(ref))}});
        n.setPos(x, y);
        return n;
    };
    Node& far = picture(group, "board/banner.svg", 2000, 0);
    Node& hidden = picture(group, "board/cancel.svg", 0, 60);
    Node& inner = group.addChild(std::make_unique<Node>(QStringLiteral("inner")));
    Node& nested = picture(inner, "board/plus10.svg", 200, 100);
    Node* added = nullptr;
    Scene scene(std::move(rootNode));
    const auto frame = [&](const QImage* over, const QRegion& area) {
        QImage image = over ? *over : QImage(1136, 640, QImage::Format_ARGB32_Premultiplied);
        if (!over)
            image.fill(Qt::black);
        QPainter p(&image);
        if (over)
            p.setClipRegion(area);
        // The whole frame is drawn without a clip: nothing is passed over.
        renderer.paint(p, scene.root(), QTransform(),
                       over ? std::optional(QRectF(area.boundingRect())) : std::nullopt);
        return image;
    };
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a far child moved in", [&] { far.setPos(40, 20); }},
        {"a child hidden", [&] { hidden.setVisible(false); }},
        {"and moved while hidden", [&] { hidden.setPos(400, 30); }},
        {"a later child moved meanwhile", [&] { nested.setPos(-250, -150); }},
        {"and the hidden one shown", [&] { hidden.setVisible(true); }},
        {"the group moved", [&] { group.setPos(500, 300); }},
        {"a child added", [&] { added = &picture(group, "board/banner.svg", -300, 100); }},
        {"a child removed", [&] { group.removeChild(*added); }},
        {"a group hidden", [&] { inner.setVisible(false); }},
    };
    QImage shown = frame(nullptr, {});
    scene.takeDamage();
    for (const auto& [what, change] : changes) {
        change();
        QRegion area;
        for (const QRectF& r : scene.takeDamage())
            area += r.toAlignedRect().adjusted(-1, -1, 1, 1);
        shown = frame(&shown, area);
        EXPECT_EQ(shown, frame(nullptr, {})) << what;
    }
}

// Text drawn from glyphs laid out once is the same, pixel for pixel, as the
// same text drawn the usual way; and a string shown again is not laid out again.
TEST(PreparedText, IsPixelIdenticalToDrawTextAndLaidOutOncePerString) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    Renderer renderer(art);
    const struct {
        QString text;
        double size;
        bool bold;
        Qt::Alignment align;
        QRectF box;
        double scale;
        bool smooth;
    } cases[] = {
        {QStringLiteral("12:34"), 24, true, Qt::AlignCenter, QRectF(0, 0, 176, 36), 1, false},
        {QStringLiteral("FLIP"), 24, true, Qt::AlignCenter, QRectF(0, 0, 176, 36), 1.7746, false},
        {QStringLiteral("100500"), 36, true, Qt::AlignRight | Qt::AlignVCenter,
         QRectF(0, 0, 150, 56), 3.375, false},
        {QStringLiteral("Watch a short ad for 100 bonus points?"), 19, true,
         Qt::AlignLeft | Qt::AlignVCenter, QRectF(0, 0, 316, 50), 1, true},
        {QStringLiteral("Chicken breast"), 34, false, Qt::AlignHCenter | Qt::AlignTop,
         QRectF(0, 0, 876, 50), 2, true},
        // A word wider than its box, and spaces that fit only if they hang.
        {QStringLiteral("Averyveryverylongwordthatoverflows"), 24, true, Qt::AlignCenter,
         QRectF(0, 0, 176, 36), 1, true},
        {QStringLiteral("9:58     "), 24, true, Qt::AlignRight | Qt::AlignVCenter,
         QRectF(0, 0, 70, 36), 1, false},
        // A character from another font, small and large.
        {QStringLiteral("\u706b 1:05"), 24, true, Qt::AlignCenter, QRectF(0, 0, 176, 36), 1, true},
        {QStringLiteral("\u706b 1:05"), 24, true, Qt::AlignCenter, QRectF(0, 0, 176, 36), 3.375,
         true},
    };
    for (const auto& c : cases) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(int(c.size));
        font.setBold(c.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(c.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
        auto draw = [&](bool prepared, QPointF at) {
            QImage image(int(c.box.width() * c.scale) + 8, int(c.box.height() * c.scale) + 8,
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            QPainter p(&image);
            p.setRenderHint(QPainter::TextAntialiasing, c.smooth);
            p.setTransform(QTransform::fromTranslate(at.x(), at.y()).scale(c.scale, c.scale));
            p.setFont(font);
            p.setPen(Qt::white);
            if (prepared)
                renderer.drawText(p, c.box, c.align, c.text);
            else
                p.drawText(c.box, int(c.align) | Qt::TextWordWrap, c.text);
            return image;
        };
        // Placed anywhere within a pixel.
        for (const QPointF at : {QPointF(3.3, 2.6), QPointF(2, 3), QPointF(2.52, 3.97)})
            EXPECT_EQ(draw(true, at), draw(false, at)) << c.text.toStdString() << " at " << c.scale
                                                       << " from " << at.x() << ", " << at.y();
    }
    const int layouts = textLayoutsMade();
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    for (int again = 0; again < 3; ++again)
        renderer.drawText(p, QRectF(0, 0, 176, 36), Qt::AlignCenter, QStringLiteral("12:34"));
    EXPECT_EQ(textLayoutsMade(), layouts + 1);
}

// A countdown is put together from its font's digits and colon, shaped once:
// its glyphs, their places, its advance and line are those QTextLayout gives
// the whole string, and so are its pixels at any scale, for every style and
// alignment a countdown or a score is shown in; a new second shapes nothing.
TEST(PreparedText, CountdownsPutTogetherFromDigitsAreTheShapedLayout) {
    const struct {
        double size;
        bool bold;
        bool smooth;
        QString family;
    } styles[] = {
        {24, true, false, QStringLiteral("DejaVu Sans")},
        {24, true, true, QStringLiteral("DejaVu Sans")},
        {13, false, false, QStringLiteral("DejaVu Sans")},
        {36, true, false, QStringLiteral("DejaVu Sans")},
        {19, false, true, QStringLiteral("DejaVu Sans Condensed")},
        {81, true, false, QStringLiteral("DejaVu Sans")},
    };
    const char* times[] = {"0:00",   "0:01", "9:59",     "4:07", "10:00", "59:59", "1:11",
                           "111:11", "7",    "12:34:56", "8:80", ":",     "100500"};
    const Qt::Alignment aligns[] = {Qt::AlignCenter, Qt::AlignLeft | Qt::AlignVCenter,
                                    Qt::AlignRight | Qt::AlignBottom,
                                    Qt::AlignHCenter | Qt::AlignTop};
    // Boxes that odd halves and 1/64 units fall in differently, and one too
    // narrow for the longer strings.
    const double widths[] = {176, 175.3, 150.015625, 33};
    forgetPreparedTexts();
    int composed = 0;
    for (const auto& st : styles) {
        QFont font(st.family);
        font.setPixelSize(int(st.size));
        font.setBold(st.bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(st.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
        for (const char* time : times) {
            const QString text = QString::fromLatin1(time);
            for (const Qt::Alignment align : aligns) {
                for (const double width : widths) {
                    const std::string what = text.toStdString() + " in " + std::to_string(width) +
                                             " at " + std::to_string(st.size);
                    const int shapings = textShapings();
                    const PreparedText& put = prepareText(font, text, width, align);
                    composed += textShapings() == shapings;
                    const PreparedText shaped = shapeText(font, text, width, align);
                    ASSERT_EQ(put.oneLine, shaped.oneLine) << what;
                    if (!shaped.oneLine)
                        continue;
                    EXPECT_EQ(put.ownFont, shaped.ownFont) << what;
                    EXPECT_EQ(put.advance, shaped.advance) << what;
                    EXPECT_EQ(put.height, shaped.height) << what;
                    ASSERT_EQ(put.runs.size(), shaped.runs.size()) << what;
                    for (qsizetype r = 0; r < put.runs.size(); ++r) {
                        EXPECT_EQ(put.runs[r].rawFont(), shaped.runs[r].rawFont()) << what;
                        EXPECT_EQ(put.runs[r].glyphIndexes(), shaped.runs[r].glyphIndexes())
                            << what;
                        EXPECT_EQ(put.runs[r].positions(), shaped.runs[r].positions()) << what;
                    }
                    if (width != widths[0] || align != aligns[0])
                        continue;
                    // Drawn, anywhere within a pixel and at a 4K window's scale.
                    const auto draw = [&](const PreparedText& t, double scale, QPointF at) {
                        QImage image(int(width * scale) + 8, int(60 * scale) + 8,
                                     QImage::Format_ARGB32_Premultiplied);
                        image.fill(Qt::black);
                        QPainter p(&image);
                        p.setRenderHint(QPainter::TextAntialiasing, st.smooth);
                        p.setTransform(
                            QTransform::fromTranslate(at.x(), at.y()).scale(scale, scale));
                        p.setFont(font);
                        p.setPen(QColor(0xff, 0xf4, 0xe0));
                        for (const QGlyphRun& run : t.runs)
                            p.drawGlyphRun(QPointF(0, 0), run);
                        return image;
                    };
                    for (const double scale : {1.0, 1.7746, 3.375})
                        EXPECT_EQ(draw(put, scale, QPointF(2.3, 1.6)),
                                  draw(shaped, scale, QPointF(2.3, 1.6)))
                            << what << " drawn at " << scale;
                }
            }
        }
    }
    EXPECT_GT(composed, 0) << "no countdown was put together from its digits";
    // Once a style's digits are shaped, a new second of it shapes nothing.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    const int shapings = textShapings();
    for (int left = 0; left < 600; ++left)
        prepareText(font, QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QChar(u'0')),
                    176, Qt::AlignCenter);
    EXPECT_EQ(textShapings(), shapings);
}

// Glyphs too large for Qt's glyph cache are filled once and then copied: the
// copies are drawText's pixels at any place within a pixel, scale, ratio and
// colour, and a string shown again fills nothing new. Without smoothing they are
// the glyphs drawn by QPainter without smoothing, every pixel all or
// nothing: drawText itself smooths an 81-pixel glyph whatever it is told.
TEST(LargeGlyphs, AreCopiesWithQtsPixelsAndFilledOnce) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    const struct {
        double scale;
        double ratio;
        bool smooth;
        QColor colour;
    } looks[] = {
        {3.375, 1, false, Qt::white},
        {3.375, 1, true, Qt::white},
        {3.2731, 1, true, QColor(0xff, 0x8c, 0x1a, 0x9c)},
        {1.6, 2, true, Qt::white},
        {2.9, 1, false, QColor(0x20, 0x40, 0x80, 0x80)},
    };
    // The last two kern into each other at this size: glyphs whose pixels
    // touch are drawn the usual way.
    const char* texts[] = {"10:00", "9:58", "FLIP", "DONE", "Pork chop", "AVAWAY"};
    const QColor ground(0x66, 0x44, 0x22);
    for (const auto& look : looks) {
        Renderer renderer(art);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(24);
        font.setBold(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(look.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
        const QRectF box(0, 0, 180, 36);
        enum class Way { Copied, DrawText, GlyphRuns };
        const auto draw = [&](const QString& text, QPointF at, Way way, Renderer* by = nullptr) {
            const double device = look.scale * look.ratio;
            QImage image(QSize(int(box.width() * device) + 16, int(box.height() * device) + 16),
                         QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(look.ratio);
            image.fill(ground);
            QPainter p(&image);
            p.setRenderHint(QPainter::TextAntialiasing, look.smooth);
            p.setTransform(QTransform::fromTranslate(at.x(), at.y()).scale(look.scale, look.scale));
            p.setFont(font);
            p.setPen(look.colour);
            if (way == Way::Copied) {
                (by ? *by : renderer).drawText(p, box, Qt::AlignCenter, text);
            } else if (way == Way::DrawText) {
                p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, text);
            } else {
                // One line centred in the box as drawText centres it.
                QTextLayout layout(text, font);
                QTextOption option(Qt::AlignHCenter);
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                line.setLeadingIncluded(true);
                line.setLineWidth(box.width());
                layout.endLayout();
                const double y = (box.height() - line.ascent() - line.descent()) / 2;
                for (const QGlyphRun& run : layout.glyphRuns())
                    p.drawGlyphRun(QPointF(0, y), run);
            }
            return image;
        };
        for (int place = 0; place < 8; ++place) {
            const QPointF at(2 + place * 0.173, 3 + place * 0.311);
            for (const char* text : texts) {
                // Drawn once in a place, a text is drawn the usual way; drawn
                // there again, it is copied.
                draw(QLatin1String(text), at, Way::Copied);
                const QImage copied = draw(QLatin1String(text), at, Way::Copied);
                ASSERT_EQ(copied, draw(QLatin1String(text), at,
                                       look.smooth ? Way::DrawText : Way::GlyphRuns))
                    << text << " at " << at.x() << ", " << at.y() << ", scale " << look.scale
                    << ", ratio " << look.ratio << ", smooth " << look.smooth;
                if (!look.smooth) {
                    QSet<QRgb> colours;
                    for (int y = 0; y < copied.height(); ++y)
                        for (int x = 0; x < copied.width(); ++x)
                            colours.insert(copied.pixel(x, y));
                    EXPECT_EQ(colours.size(), 2) << text << ": the ground and the text alone";
                }
            }
        }
        // A countdown's glyphs are filled once its line is drawn a second
        // time in one place, and then not again; a new digit there is filled
        // at once.
        Renderer fresh(art);
        const QPointF at(4.25, 2.5);
        draw(QStringLiteral("4:59"), at, Way::Copied, &fresh);
        EXPECT_EQ(fresh.glyphFills(), 0) << look.scale;
        draw(QStringLiteral("4:59"), at, Way::Copied, &fresh);
        EXPECT_EQ(fresh.glyphFills(), 4) << look.scale;
        draw(QStringLiteral("4:59"), at, Way::Copied, &fresh);
        EXPECT_EQ(fresh.glyphFills(), 4) << look.scale;
        draw(QStringLiteral("4:58"), at, Way::Copied, &fresh);
        EXPECT_EQ(fresh.glyphFills(), 5) << look.scale;
        // A text in motion, in a new place within a pixel every frame, keeps
        // nothing.
        for (int frame = 0; frame < 30; ++frame)
            draw(QStringLiteral("DONE"), QPointF(4 + frame * 0.37, 2.5), Way::Copied, &fresh);
        EXPECT_EQ(fresh.glyphFills(), 5) << look.scale;
    }
    // Small text is left to Qt's own glyph cache.
    Renderer renderer(art);
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(60);
    p.setFont(font);
    renderer.drawText(p, QRectF(0, 0, 190, 60), Qt::AlignCenter, QStringLiteral("9:58"));
    EXPECT_EQ(renderer.glyphFills(), 0);
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

// Pictures with sizes no art has stop start-up with their file named, and no
// scale a layout nests allocates a raster larger than any screen.
TEST(HostilePictures, AHugeViewBoxIsRefusedAndAHugeScaleAllocatesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const char* name, const char* svg) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(svg);
    };
    write("huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1e9 1e9\">"
                      "<rect width=\"10\" height=\"10\"/></svg>");
    write("wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10000 10000\">"
                      "<rect width=\"10\" height=\"10\"/></svg>");
    ArtLibrary art(dir.path());
    try {
        art.get(QStringLiteral("huge.svg"));
        ADD_FAILURE() << "a 1e9-unit picture was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("huge.svg"), std::string::npos) << e.what();
    }
    const Art* wide = art.get(QStringLiteral("wide.svg")); // large, but within bounds
    for (double scale : {3.0, 4.0, 1e6, 1e300}) {          // 3: 30000 x 30000, 3.6 GB
        const QImage& img = art.raster(*wide, scale, std::nullopt, false);
        EXPECT_LE(qint64(img.width()) * img.height(), 1) << scale;
    }
}

} // namespace
} // namespace ember::test

namespace ember::test {
namespace {

TEST(HostilePictures, AnUnreadableSvgSaysWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray deep = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">";
    for (int i = 0; i < 5000; ++i)
        deep += "<g>";
    for (int i = 0; i < 5000; ++i)
        deep += "</g>";
    deep += "</svg>";
    const struct {
        const char* name;
        QByteArray svg;
        const char* said;
    } cases[] = {
        {"deep.svg", deep, "nest 5001 deep"},
        {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect></svg>", "line 1"},
    };
    for (const auto& c : cases) {
        QFile f(dir.filePath(QLatin1String(c.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.svg);
        f.close();
        ArtLibrary art(dir.path());
        try {
            art.get(QLatin1String(c.name));
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace ember::test
