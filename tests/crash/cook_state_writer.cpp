// Stores the cook through the desktop cook-state file, to be killed in the
// middle of a store.
//
//   cook_state_writer write DIR STEP  stores the stored cook's points total
//                                     plus one, and dies by SIGKILL at the
//                                     STEP-th system call of the store (0:
//                                     never); prints "stored" after the store
//   cook_state_writer loop DIR        stores totals counting up from the
//                                     stored one, printing each once stored
//   cook_state_writer check DIR       prints the stored total, or nothing for
//                                     no file; exits 1 when the file is not a
//                                     whole cook
#include "catalogue/Catalogue.h"
#include "grill/CookState.h"
#include "shell/CookStateFile.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

namespace {

class QuietLog final : public ember::DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines << line; }
};

// The system calls of a store, the STEP-th of which never returns.
class DyingCalls final : public ember::FileCalls {
public:
    explicit DyingCalls(int step) : m_step(step) {}
    int open(const char* path, int flags, mode_t mode) override {
        step();
        return FileCalls::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        step();
        // Half the bytes first, so that a death at the next step leaves a
        // temporary file cut short.
        if (size > 1 && m_calls == m_step - 1)
            return FileCalls::write(fd, data, size / 2);
        return FileCalls::write(fd, data, size);
    }
    int fdatasync(int fd) override {
        step();
        return FileCalls::fdatasync(fd);
    }
    int close(int fd) override {
        step();
        return FileCalls::close(fd);
    }
    int rename(const char* from, const char* to) override {
        step();
        return FileCalls::rename(from, to);
    }
    int fsync(int fd) override {
        step();
        return FileCalls::fsync(fd);
    }

private:
    void step() {
        if (++m_calls == m_step)
            std::raise(SIGKILL);
    }
    int m_step;
    int m_calls = 0;
};

ember::CookState cookWithTotal(const ember::Catalogue& catalogue, double total) {
    ember::CookState state;
    state.savedAt = 1717266600000;
    state.pointsTotal = total;
    ember::SavedPosition burger;
    burger.position = 2;
    burger.piece = catalogue.pieceByIcon(QStringLiteral("burger6oz"));
    burger.banner = ember::BannerState::Counting;
    burger.side = 1;
    burger.sideTimes = {362, 362, std::nullopt, std::nullopt};
    burger.cookingTime = 362;
    burger.endsAt = state.savedAt + 362000;
    state.positions = {burger};
    return state;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/cook-state.json");
    const ember::Catalogue catalogue =
        ember::Catalogue::load(QStringLiteral(EMBER_ASSETS_DIR "/catalogue.json"));
    QuietLog log;
    DyingCalls calls(mode == u"write" && argc == 4 ? std::atoi(argv[3]) : 0);
    ember::CookStateFile file(path, log, calls);
    const ember::CookStateStore::Loaded loaded = file.load();
    std::optional<ember::CookState> stored;
    if (loaded.status == ember::CookStateStore::Loaded::Status::Read)
        stored = ember::readCookState(loaded.bytes, catalogue).state;
    const bool whole = loaded.status == ember::CookStateStore::Loaded::Status::Missing || stored;

    if (mode == u"check") {
        if (stored)
            std::printf("%.0f\n", stored->pointsTotal);
        return whole ? 0 : 1;
    }
    if (!whole)
        return 1;
    double total = stored ? stored->pointsTotal : 0;
    do {
        ++total;
        if (!file.store(ember::writeCookState(cookWithTotal(catalogue, total))))
            return 3;
        std::printf(mode == u"loop" ? "%.0f\n" : "stored\n", total);
        std::fflush(stdout);
    } while (mode == u"loop");
    return 0;
}
