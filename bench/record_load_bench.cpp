// How long a record takes to load as it grows: a file of N lines opened
// through the desktop record store, and the two halves of the work on their
// own, reading the lines and keeping the values, for N up to 100,000. Each
// reports its fit to O(N); a record larger than the store reads (64 KiB) is
// refused after one look at its size, so the file case is flat from there.

#include "platform/IniFile.h"
#include "platform/Services.h"
#include "shell/IniRecordStore.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class QuietLog final : public ember::DebugLog {
public:
    void write(const QString&) override {}
};

QByteArray recordOfLines(int lines) {
    QByteArray out = "[HighScoreData]\n";
    for (int i = 0; i < lines; ++i)
        out += "key" + QByteArray::number(i) + '=' + QByteArray::number(i * 7) + '\n';
    return out;
}

void loadFile(benchmark::State& state) {
    QTemporaryDir dir;
    QFile f(dir.filePath("HighScoreData.ini"));
    f.open(QIODevice::WriteOnly);
    f.write(recordOfLines(int(state.range(0))));
    f.close();
    QuietLog log;
    for (auto _ : state) {
        ember::IniRecord record(dir.path(), "HighScoreData", log);
        benchmark::DoNotOptimize(record.get("key0"));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(loadFile)->Arg(1)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

void readLines(benchmark::State& state) {
    const QByteArray text = recordOfLines(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ember::parseIniText(text).entries.size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(readLines)->Arg(1)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

void keepValues(benchmark::State& state) {
    QTemporaryDir dir;
    QuietLog log;
    std::vector<QString> keys;
    for (int i = 0; i < state.range(0); ++i)
        keys.push_back(QStringLiteral("key%1").arg(i));
    for (auto _ : state) {
        ember::IniRecord record(dir.path(), "HighScoreData", log);
        for (size_t i = 0; i < keys.size(); ++i)
            record.set(keys[i], double(i));
        // Every key set again, as a save sets all of a record's keys.
        for (size_t i = 0; i < keys.size(); ++i)
            record.set(keys[i], double(i + 1));
        benchmark::DoNotOptimize(record.get(keys.front()));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(keepValues)->Arg(1)->Arg(1000)->Arg(100000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
