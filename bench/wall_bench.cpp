// The photo wall against its real server on 127.0.0.1, over keep-alive HTTP:
// uploads per second with 1, 8 and 32 clients at once (p50 and p99 beside),
// beside a PHP peer with the same durability (nginx in front of php-fpm with 8
// workers, the file synced before its row in SQLite with WAL and
// synchronous=FULL; bench/wall_php_peer, run when nginx and php-fpm are
// installed); the first page of the wall with 100 and with 100,000 stored
// photos (keyset paging: the first page must cost the same), a page nine
// tenths of the way down the wall, a stored photo, and the page's stylesheet,
// a static file served from memory by the same server, as the floor. The
// databases are SQLite files in a temporary folder; EMBER_WALL_BENCH_POSTGRES=1
// adds the same runs on a throw-away PostgreSQL cluster.
//
//   build/bench/wall_bench [--benchmark_filter=...]

#include "HttpClient.h"
#include "TestPhotos.h"
#include "WallHarness.h"

#include "wall/JpegCheck.h"
#include "wall/WallPage.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTcpServer>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

namespace {

using namespace ember::wall;
using namespace ember::wall::test;

// One running server on a database holding `photos` photos.
struct Wall {
    QTemporaryDir folder;
    TestDatabase database;
    std::unique_ptr<WallProcess> process;
    QString somePhoto;
    // The page that starts nine tenths of the way down the wall.
    QByteArray deepPage;
};

QByteArray fillerPhoto() {
    // A plain picture keeps 100,000 photos at a few hundred MB; the page
    // never reads the pictures, only their index.
    QImage flat(378, 378, QImage::Format_RGB888);
    flat.fill(QColor(0xFF, 0x7A, 0x1A));
    return checkPhoto(encodeJpeg(flat), 378).stored;
}

std::map<std::pair<Backend, int>, std::unique_ptr<Wall>>& walls() {
    static std::map<std::pair<Backend, int>, std::unique_ptr<Wall>> started;
    return started;
}

Wall* wallWith(Backend backend, int photos) {
    // Every client thread of a benchmark asks; the first one starts it.
    static std::mutex starting;
    const std::lock_guard lock(starting);
    auto& wall = walls()[{backend, photos}];
    if (wall)
        return wall.get();
    wall = std::make_unique<Wall>();
    wall->database = freshDatabase(backend, wall->folder.path());
    {
        SqlPhotoStore store(wall->database.location, QStringLiteral("fill"));
        if (!store.isOpen())
            return nullptr;
        const QByteArray jpeg = fillerPhoto();
        const qint64 start = 1'700'000'000'000;
        for (int done = 0; done < photos;) {
            std::vector<NewPhoto> batch;
            for (int i = 0; i < 1000 && done < photos; ++i, ++done)
                batch.push_back({newPhotoName(), start + done * 1000, jpeg});
            if (store.add(batch, qint64(1) << 40) != PhotoStore::AddResult::Stored)
                return nullptr;
            if (wall->somePhoto.isEmpty())
                wall->somePhoto = batch.front().name;
            if (done > photos / 10 && wall->deepPage.isEmpty())
                wall->deepPage =
                    "/gallery/?" + cursorParameter({batch.back().arrived, batch.back().name});
        }
    }
    wall->process = std::make_unique<WallProcess>(
        QStringList{QStringLiteral("--database"), wall->database.argument,
                    QStringLiteral("--uploads-per-minute"), QStringLiteral("100000000"),
                    QStringLiteral("--max-stored-size"), QStringLiteral("1T"),
                    QStringLiteral("--daily-bytes-per-address"), QStringLiteral("1T"),
                    QStringLiteral("--max-connections-per-address"), QStringLiteral("1000")});
    return wall->process->started() ? wall.get() : nullptr;
}

// The PHP peer, started once in a temporary folder and stopped at the end.
struct PhpPeer {
    QTemporaryDir folder;
    quint16 port = 0;
    ~PhpPeer() {
        if (port != 0)
            QProcess::execute(QStringLiteral(EMBER_WALL_PHP_PEER "/stop.sh"), {folder.path()});
    }
};

std::unique_ptr<PhpPeer>& peerSlot() {
    static std::unique_ptr<PhpPeer> peer;
    return peer;
}

PhpPeer* phpPeer() {
    static std::mutex starting;
    const std::lock_guard lock(starting);
    std::unique_ptr<PhpPeer>& peer = peerSlot();
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto p = std::make_unique<PhpPeer>();
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 port = probe.serverPort();
        probe.close();
        if (QProcess::execute(
                QStringLiteral(EMBER_WALL_PHP_PEER "/start.sh"),
                {p->folder.path() + QStringLiteral("/peer"), QString::number(port)}) == 0) {
            p->port = port;
            peer = std::move(p);
        }
    }
    return peer.get();
}

// Sends the same request over one kept-alive connection per client thread,
// checks every answer, and gives each answer's time: p50 and p99 (ms) are the
// clients' own, averaged over them.
void run(benchmark::State& state, quint16 port, const QByteArray& request, int expected) {
    std::optional<RawConnection> c = RawConnection::open(port);
    if (!c) {
        state.SkipWithError("no connection");
        return;
    }
    qint64 bytes = 0;
    std::vector<double> times;
    for (auto _ : state) {
        const auto sent = Clock::now();
        if (!c->send(request)) {
            state.SkipWithError("send failed");
            return;
        }
        const Reply r = c->read(30s);
        if (r.status != expected) {
            state.SkipWithError("unexpected answer");
            return;
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        bytes += r.body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(bytes);
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) { return times[std::size_t(q * double(times.size() - 1))]; };
        state.counters["p50_ms"] = benchmark::Counter(at(0.5), benchmark::Counter::kAvgThreads);
        state.counters["p99_ms"] = benchmark::Counter(at(0.99), benchmark::Counter::kAvgThreads);
    }
}

void run(benchmark::State& state, Backend backend, int photos, const QByteArray& request,
         int expected) {
    Wall* wall = wallWith(backend, photos);
    if (!wall) {
        state.SkipWithError("the server did not start");
        return;
    }
    run(state, wall->process->port(), request, expected);
}

void registerAll(Backend backend, const char* name) {
    const QByteArray upload = requestBytes("POST", "/gallery/saveimg.php", dishPhoto(1),
                                           {"Content-type: application/octet-stream"});
    for (int photos : {100, 100000}) {
        const std::string suffix = std::string(name) + "/" + std::to_string(photos);
        benchmark::RegisterBenchmark(("StaticFile/" + suffix).c_str(), [=](benchmark::State& s) {
            run(s, backend, photos, requestBytes("GET", "/gallery/wall.css"), 200);
        })->UseRealTime();
        benchmark::RegisterBenchmark(("FirstPage/" + suffix).c_str(), [=](benchmark::State& s) {
            run(s, backend, photos, requestBytes("GET", "/gallery/"), 200);
        })->UseRealTime();
        benchmark::RegisterBenchmark(("DeepPage/" + suffix).c_str(), [=](benchmark::State& s) {
            const Wall* wall = wallWith(backend, photos);
            run(s, backend, photos, requestBytes("GET", wall ? wall->deepPage : "/"), 200);
        })->UseRealTime();
        benchmark::RegisterBenchmark(("Photo/" + suffix).c_str(), [=](benchmark::State& s) {
            const Wall* wall = wallWith(backend, photos);
            const QByteArray target =
                "/gallery/photos/" + (wall ? wall->somePhoto.toLatin1() : QByteArray()) + ".jpg";
            run(s, backend, photos, requestBytes("GET", target), 200);
        })->UseRealTime();
        benchmark::RegisterBenchmark(
            ("Upload/" + suffix).c_str(),
            [=](benchmark::State& s) { run(s, backend, photos, upload, 200); })
            ->UseRealTime()
            ->Threads(1)
            ->Threads(8)
            ->Threads(32);
    }
}

void registerPeer() {
    const QByteArray upload = requestBytes("POST", "/gallery/saveimg.php", dishPhoto(1),
                                           {"Content-type: application/octet-stream"});
    benchmark::RegisterBenchmark(
        "PhpPeerUpload",
        [=](benchmark::State& s) {
            const PhpPeer* peer = phpPeer();
            if (!peer) {
                s.SkipWithError("the PHP peer did not start (nginx, php-fpm, php-sqlite3?)");
                return;
            }
            run(s, peer->port, upload, 200);
        })
        ->UseRealTime()
        ->Threads(1)
        ->Threads(8)
        ->Threads(32);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerPeer();
    registerAll(Backend::Sqlite, "SQLite");
    if (qEnvironmentVariableIntValue("EMBER_WALL_BENCH_POSTGRES") == 1)
        registerAll(Backend::Postgres, "PostgreSQL");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    walls().clear();
    peerSlot().reset();
    PostgresCluster::stopShared();
    return 0;
}
