// Frame time of a full-stage render of the grill board at 1136 x 640: the
// first frame (every picture rasterised from its SVG) and a steady frame
// (pictures blitted from the raster cache).

#include "app/GrillBoard.h"
#include "engine/Art.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "fake/Fakes.h"

#include "Fonts.h"
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace ember;

struct Stage {
    fake::FakePlatform fakes;
    ManualClock clock;
    Scheduler scheduler{clock};
    Tweener tweener{scheduler};
    ArtLibrary art{QStringLiteral(EMBER_ASSETS_DIR "/art")};
    Runtime runtime{scheduler, tweener, art, QStringLiteral(EMBER_ASSETS_DIR "/layouts")};
    GrillBoard board{fakes.platform, runtime, Settings{}};
    Renderer renderer{art};
    QImage frame{1136, 640, QImage::Format_ARGB32_Premultiplied};

    explicit Stage(bool onBoard) {
        board.shown();
        if (onBoard)
            board.element(u"titleScreen_mc").setY(640);
    }
    void render() {
        QPainter p(&frame);
        // As the window paints an exposed frame: the whole stage as the clip.
        renderer.paint(p, board.root(), QTransform(), QRectF(frame.rect()));
    }
};

void BM_FirstFrameTitle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Stage stage(false);
        state.ResumeTiming();
        stage.render();
    }
}
BENCHMARK(BM_FirstFrameTitle)->Unit(benchmark::kMillisecond);

// Building the board: the layouts, the catalogue and every picture they name.
void BM_BuildBoard(benchmark::State& state) {
    for (auto _ : state) {
        Stage stage(false);
        benchmark::DoNotOptimize(&stage);
    }
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMillisecond);

void BM_SteadyFrame(benchmark::State& state) {
    Stage stage(state.range(0) == 1);
    stage.render();
    for (auto _ : state)
        stage.render();
}
BENCHMARK(BM_SteadyFrame)->Arg(0)->Arg(1)->ArgName("board")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ember::test::loadAppFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
