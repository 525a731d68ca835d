// Flushes the two records over and over, to be killed at random moments.
//
//   record_writer write DIR   counts up from the stored value; after each good
//                             flush of both records prints the value
//   record_writer check DIR   loads the records; prints the value and exits 1
//                             when a record is unreadable or its keys disagree
#include "catalogue/Catalogue.h"
#include "platform/Services.h"
#include "shell/IniRecordStore.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class QuietLog final : public ember::DebugLog {
public:
    QStringList lines;
    void write(const QString& line) override { lines << line; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    QuietLog log;
    ember::IniRecordStore store(QString::fromLocal8Bit(argv[2]), log);
    ember::Record& total = store.open(QStringLiteral("HighScoreData"));
    ember::Record& meat = store.open(QStringLiteral("MeatData"));
    const double start = total.get(QStringLiteral("totalpoints")).value_or(0);
    const std::vector<QString> keys =
        ember::Catalogue::load(QStringLiteral(EMBER_ASSETS_DIR "/catalogue.json")).counters();

    if (mode == u"check") {
        // A record is written whole: its sixteen keys hold one value, never a
        // mix of an old and a new flush, and it is never ahead of the total,
        // which is flushed first.
        bool consistent = log.lines.isEmpty();
        const auto first = meat.get(keys.front());
        for (const QString& k : keys) {
            const auto v = meat.get(k);
            consistent = consistent && v == first && (!v || *v <= start);
        }
        std::printf("%.0f\n", start);
        for (const QString& l : log.lines)
            std::fprintf(stderr, "%s\n", qPrintable(l));
        return consistent ? 0 : 1;
    }

    for (double i = start + 1;; ++i) {
        total.set(QStringLiteral("totalpoints"), i);
        if (!total.flush())
            return 3;
        for (const QString& k : keys)
            meat.set(k, i);
        if (!meat.flush())
            return 3;
        std::printf("%.0f\n", i);
        std::fflush(stdout);
    }
}
