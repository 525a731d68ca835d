// Reading a phone-sized photo (4000 × 3000 JPEG of gradients and noise,
// about as hard to decode as a real one) through the desktop picture reader:
// the whole read, as the photo screen waits for it, and the event thread's
// longest pause between the ticks of a 16 ms timer while a read runs, which
// should stay within a frame plus the timer's jitter, and apart from it the
// time the event thread takes to let go of the picture. Decoding on the event
// thread itself is measured beside them: the pause a reader that did not use
// a worker would cause.

#include "shell/PictureFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// The photo is written once for all the benchmarks.
const QString& photoFile() {
    static QTemporaryDir dir;
    static const QString file = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> noise(-24, 24);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int r = 60 + x * 160 / 4000 + noise(random);
                const int g = 40 + y * 120 / 3000 + noise(random);
                const int b = 30 + (x + y) * 60 / 7000 + noise(random);
                line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
            }
        }
        const QString path = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(path, "JPEG", 90);
        return path;
    }();
    return file;
}

// Reads the photo and runs the event loop until the reader delivers it.
QImage readThroughReader(ember::DesktopPictureReader& reader, const std::function<void()>& tick) {
    QImage image;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    if (tick) {
        QObject::connect(&ticker, &QTimer::timeout, tick);
        ticker.start(16);
    }
    auto load = reader.read(
        ember::MediaPromise{photoFile(), {}, true},
        [&](QImage read) {
            image = std::move(read);
            loop.quit();
        },
        [&](const QString&) { loop.quit(); });
    loop.exec();
    return image;
}

void fullRead(benchmark::State& state) {
    ember::DesktopPictureReader reader;
    for (auto _ : state) {
        const QImage image = readThroughReader(reader, {});
        if (image.width() != 4000)
            state.SkipWithError("the photo was not read");
    }
    state.counters["bytes"] = double(QFileInfo(photoFile()).size());
}
BENCHMARK(fullRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void frameGapsDuringRead(benchmark::State& state) {
    ember::DesktopPictureReader reader;
    double longest = 0, longestFree = 0;
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        double gap = 0;
        QImage photo = readThroughReader(reader, [&] {
            gap = std::max(gap, since.nsecsElapsed() / 1e6);
            since.restart();
        });
        // The pause up to the delivery counts too.
        longest = std::max({longest, gap, since.nsecsElapsed() / 1e6});
        // Letting go of the 48 MB picture is the event thread's own work,
        // wherever the photo screen does it; it is reported on its own.
        QElapsedTimer freeing;
        freeing.start();
        photo = QImage();
        longestFree = std::max(longestFree, freeing.nsecsElapsed() / 1e6);
    }
    state.counters["longest_frame_gap_ms"] = longest;
    state.counters["picture_free_ms"] = longestFree;
}
BENCHMARK(frameGapsDuringRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void decodeOnTheEventThread(benchmark::State& state) {
    for (auto _ : state) {
        QImageReader reader(photoFile());
        benchmark::DoNotOptimize(
            reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied).width());
    }
}
BENCHMARK(decodeOnTheEventThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    photoFile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
