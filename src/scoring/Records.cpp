// Loading the two persisted records at start-up.

#include "app/GrillBoard.h"
#include "scoring/AchievementsScreen.h"
#include "scoring/Numbers.h"

namespace ember {

namespace {

// The stored value of a key, or nothing when it is absent or not a whole
// number of at least 0 (which is logged, so the next flush replaces it).
std::optional<double> readWhole(Record& record, const QString& recordName, const QString& key,
                                DebugLog& log) {
    const std::optional<double> v = record.get(key);
    if (!v)
        return std::nullopt;
    if (!isStoredWholeNumber(*v)) {
        log.write(QStringLiteral("%1: %2 holds %3, not a whole number of at least 0; read as 0")
                      .arg(recordName, key, QString::number(*v, 'g', 17)));
        return std::nullopt;
    }
    return v;
}

} // namespace

void GrillBoard::loadScore() {
    const QString key = QStringLiteral("totalpoints");
    std::optional<double> total =
        readWhole(*soTotal, QStringLiteral("HighScoreData"), key, m_platform.log);
    if (!total) {
        soTotal->set(key, 0);
        total = 0;
    }
    totalPoints = *total;
    m_myPoints->setText(wholeNumberText(totalPoints));
    currentPoints = totalPoints;
    adjustPointsIcon();
}

void GrillBoard::loadMeat() {
    for (const CounterKey& k : kMeatDataKeys) {
        const QString key = QLatin1String(k.key);
        if (!readWhole(*soMeat, QStringLiteral("MeatData"), key, m_platform.log))
            soMeat->set(key, 0);
    }
    for (const CounterKey& k : kMeatDataKeys)
        counts.*k.field = soMeat->get(QLatin1String(k.key)).value_or(0);
    m_refillCall = scheduler().callLater(0.3, [this] { m_achievements->calculateAchievements(); });
    reportKindCounts(false);
}

void GrillBoard::saveMeat() {
    counts.totalMeat =
        counts.totalSteaks + counts.totalBurgers + counts.totalChicken + counts.totalPorkChops;
    for (const CounterKey& k : kMeatDataKeys)
        soMeat->set(QLatin1String(k.key), counts.*k.field);
    // A failed flush is logged by the store; the counts stay in the record and
    // are stored at the next cook's end.
    soMeat->flush();
    m_refillCall = scheduler().callLater(1.0, [this] { m_achievements->calculateAchievements(); });
    reportKindCounts(true);
}

void GrillBoard::adjustPointsIcon() {
    m_pointsIcon->setX(m_myPoints->x() - 48);
}

} // namespace ember
