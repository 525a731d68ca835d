// Frame time of a full-stage render of the grill board at 1136 x 640: the
// first frame (every picture rasterised from its SVG) and a steady frame
// (pictures blitted from the raster cache).

#include "app/GrillBoard.h"
#include "app/Screens.h"
#include "engine/Art.h"
#include "engine/Pointer.h"
#include "engine/Renderer.h"
#include "engine/Tween.h"
#include "fake/Fakes.h"
#include "photos/Jpeg.h"
#include "photos/PhotosScreen.h"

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

// The photo screen's crop of a 12-megapixel photo: the cut square, the two
// 378 x 378 pictures and the 600 x 600 share card; then the upload's JPEG.
struct PhotoStage : Stage {
    PointerDispatcher pointer{board.root()};
    QImage photo{4000, 3000, QImage::Format_ARGB32_Premultiplied};

    PhotoStage() : Stage(false) {
        QPainter p(&photo);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(120, 70, 40));
        g.setColorAt(1, QColor(240, 230, 210));
        p.fillRect(photo.rect(), g);
    }
    PhotosScreen& photos() { return board.screens().photos(); }
    // A photo on the screen, ready to be cropped.
    void takePhoto() {
        photos().resetPhotos();
        photos().startCamera();
        clock.set(clock.nowMs() + 600);
        scheduler.runDue();
        fakes.camera.deliver({QStringLiteral("meal.jpg"), {}, true});
        fakes.pictures.finish(photo);
        board.element(u"photos_mc").setY(0); // where its slide ends
    }
    void crop() {
        const QPointF at = board.element(u"photos_mc/cropBTN").stageBounds().center();
        pointer.press(at);
        pointer.release(at);
    }
};

void BM_CropPhoto(benchmark::State& state) {
    PhotoStage stage;
    for (auto _ : state) {
        state.PauseTiming();
        stage.takePhoto();
        state.ResumeTiming();
        stage.crop();
    }
    if (stage.photos().state() != PhotoState::Consent)
        state.SkipWithError(
            ("the crop did not run: state " + std::to_string(int(stage.photos().state()))).c_str());
}
BENCHMARK(BM_CropPhoto)->Unit(benchmark::kMillisecond);

void BM_EncodeUpload(benchmark::State& state) {
    PhotoStage stage;
    stage.takePhoto();
    stage.crop();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            encodeJpeg(stage.photos().serverImage(), WallUpload::kJpegQuality));
}
BENCHMARK(BM_EncodeUpload)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ember::test::loadAppFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
