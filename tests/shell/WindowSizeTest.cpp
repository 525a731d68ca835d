// The first window fits the screen it opens on, at any device pixel ratio,
// and its first frame is prepared while the window is mapped.

#include "Harness.h"

#include "engine/Art.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/BoardWindow.h"
#include "shell/ScaledClock.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <vector>

// QSize lives in the global namespace, where GoogleTest looks for its printer.
void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << "x" << s.height();
}

namespace ember::test {
namespace {

TEST(FirstWindow, FitsTheScreenInWholeSixteenthsOfTheDesignAndStaysReadableWhereItCan) {
    const struct {
        QSize available; // logical pixels
        double ratio;
        QSize expected;
    } cases[] = {
        // Large screens: as much as fits in 90% of them, larger than the design.
        {{1920, 1080}, 1, {1704, 960}},  // 24/16
        {{1920, 1040}, 1, {1633, 920}},  // under a panel: 23/16
        {{2560, 1400}, 1, {2201, 1240}}, // 31/16
        {{3840, 2160}, 1, {3408, 1920}},
        {{1920, 1080}, 2, {1704, 960}}, // a 4K screen at ratio 2
        {{960, 520}, 2, {781, 440}},    // 1920 x 1080 at ratio 2: 11/16 of the design
        {{1280, 720}, 1, {1136, 640}},  // the design's own size
        {{1366, 700}, 1, {1065, 600}},  // a laptop with a panel: 15/16
        // 90% would be below readable (12/16): the fewest readable, 14/16,
        // which still fit the screen.
        {{1024, 560}, 1, {994, 560}},
        {{1024, 600}, 1, {994, 560}},
        // Too small for 14/16: the screen wins, with the most that fit it.
        {{800, 440}, 1, {781, 440}},
        {{800, 480}, 1, {781, 440}},
        {{400, 240}, 2, {355, 200}}, // 800 x 480 at ratio 2
        {{60, 30}, 1, {53, 30}},     // not even a sixteenth: the design's shape
    };
    for (const auto& c : cases) {
        const QSize s = BoardWindow::firstSize(c.available, c.ratio);
        EXPECT_EQ(s, c.expected) << c.available.width() << "x" << c.available.height() << " @"
                                 << c.ratio;
        EXPECT_LE(s.width(), c.available.width());
        EXPECT_LE(s.height(), c.available.height());
        if (s.height() > 640) {
            EXPECT_LE(s.width(), 0.9 * c.available.width());
            EXPECT_LE(s.height(), 0.9 * c.available.height());
        }
    }
    // Readable: the gauge's 11-unit labels are 9 device pixels at the minimum.
    for (double ratio : {1.0, 2.0}) {
        const QSize m = BoardWindow::minimumReadableSize(ratio);
        EXPECT_GE(m.height() * ratio / 640 * 11, 9 - 1e-9);
        EXPECT_LT((m.height() - 2) * ratio / 640 * 11, 9);
    }
}

// The window can be made as small as readable labels allow, but never larger
// than its first size on the screen, so that it always fits there.
TEST(FirstWindow, ItsSmallestSizeGivesWayToTheScreen) {
    EXPECT_EQ(BoardWindow::smallestSize({1920, 1040}, 1), QSize(930, 524));
    EXPECT_EQ(BoardWindow::smallestSize({1920, 1040}, 2), QSize(465, 262));
    EXPECT_EQ(BoardWindow::smallestSize({1024, 600}, 1), QSize(930, 524));
    EXPECT_EQ(BoardWindow::smallestSize({800, 480}, 1), QSize(781, 440));
    EXPECT_EQ(BoardWindow::smallestSize({1024, 500}, 1), QSize(852, 480));
}

// Prepared without painting a window-sized frame, the first frame still has
// every picture it shows rasterised at the window's scale, and its text laid
// out: painting it then draws and lays out nothing new.
TEST(FirstWindow, ItsFirstFrameIsPreparedBeforeItIsShown) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    Renderer renderer(art);
    auto root = std::make_unique<Node>(QStringLiteral("root"));
    for (const char* ref : {"title/background.svg", "title/logo.svg", "title/start.svg"})
        root->addChild(std::make_unique<Node>(QLatin1String(ref)))
            .setFrames({{QString(), art.get(QLatin1String(ref))}});
    TextStyle style;
    style.size = 20;
    root->addChild(std::make_unique<Node>(QStringLiteral("caption")))
        .setTextField(style, QRectF(200, 500, 150, 30), QStringLiteral("Scores"));
    Scene scene(std::move(root));
    ScaledClock clock(1);
    Scheduler scheduler(clock);
    BoardWindow window(scene, renderer, scheduler, clock);
    window.resize(1704, 960); // the design at 1.5
    const int layouts = textLayoutsMade();
    window.prepareFirstFrame();
    EXPECT_EQ(art.rasterisations(), 3);
    EXPECT_EQ(textLayoutsMade(), layouts + 1);
    QImage frame(1704, 960, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&frame);
        renderer.paint(p, scene.root(), QTransform::fromScale(1.5, 1.5), QRectF(frame.rect()));
    }
    EXPECT_EQ(art.rasterisations(), 3) << "the pictures were made at the window's scale";
    EXPECT_EQ(textLayoutsMade(), layouts + 1);
}

// Shown, a window has its backing store's memory paged in while its first
// frame is prepared, so that the first paint does not fault it in.
TEST(FirstWindow, ItsBackingStoreIsPagedInBeforeItsFirstPaint) {
    ArtLibrary art(assetsDir() + QStringLiteral("/art"));
    Renderer renderer(art);
    Scene scene(std::make_unique<Node>(QStringLiteral("root")));
    ScaledClock clock(1);
    Scheduler scheduler(clock);
    BoardWindow window(scene, renderer, scheduler, clock);
    window.resize(2272, 1280);
    window.show();
    window.prepareFirstFrame();
    window.storePagedIn();
    QBackingStore& store = window.backingStore();
    store.beginPaint(QRegion(0, 0, 1, 1));
    const auto* image = dynamic_cast<const QImage*>(store.paintDevice());
    ASSERT_NE(image, nullptr);
    const long page = sysconf(_SC_PAGESIZE);
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits()) / page * page;
    const auto end =
        reinterpret_cast<std::uintptr_t>(image->constBits()) + std::uintptr_t(image->sizeInBytes());
    std::vector<unsigned char> resident((end - start + page - 1) / page);
    ASSERT_EQ(mincore(reinterpret_cast<void*>(start), end - start, resident.data()), 0);
    store.endPaint();
    const auto in = std::count_if(resident.cbegin(), resident.cend(),
                                  [](unsigned char r) { return (r & 1) != 0; });
    EXPECT_EQ(in, qsizetype(resident.size()));
}

} // namespace
} // namespace ember::test
