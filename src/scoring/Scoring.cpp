// Points of finished pieces, the lifetime total, the counters and the two
// records they are stored in.

#include "scoring/Scoring.h"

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

Scoring::Scoring(Platform& platform, const Settings& settings, const Catalogue& catalogue,
                 const DeviceInfo& device, Scheduler& scheduler)
    : m_platform(platform), m_settings(settings), m_catalogue(catalogue), m_device(device),
      m_scheduler(scheduler) {}

double& Scoring::counter(const QString& key) {
    for (const CounterKey& k : kMeatDataKeys)
        if (key == QLatin1String(k.key))
            return counts.*k.field;
    throw std::out_of_range("no lifetime counter " + key.toStdString());
}

void Scoring::startAfresh() {
    counts = LifetimeCounts{};
    pointsEarned = 0;
}

void Scoring::openRecords() {
    currentPoints = 0;
    totalPoints = 0;
    totalRecord = &m_platform.records.open(QStringLiteral("HighScoreData"));
    loadScore();
    meatRecord = &m_platform.records.open(QStringLiteral("MeatData"));
    loadMeat();
}

double Scoring::countFinishedPiece(const PieceInfo* piece) {
    if (!piece)
        return 0;
    counter(m_catalogue.kind(piece->kind).counter) += 1;
    counter(piece->counter) += 1;
    m_platform.tracker.pageView(piece->event);
    return piece->points;
}

void Scoring::addPoints(double points) {
    currentPoints += points;
    savePoints();
}

void Scoring::savePoints() {
    totalPoints = currentPoints;
    if (onTotalShown)
        onTotalShown(totalPoints);
    totalRecord->set(QStringLiteral("totalpoints"), totalPoints);
    // A failed flush is logged by the store; the total stays in the record and
    // is stored with the next save.
    totalRecord->flush();
    if (onPointsSaved)
        onPointsSaved();
}

double Scoring::cookEnded(double cookPoints) {
    pointsEarned = cookPoints;
    return pointsEarned;
}

void Scoring::loadScore() {
    const QString key = QStringLiteral("totalpoints");
    std::optional<double> total =
        readWhole(*totalRecord, QStringLiteral("HighScoreData"), key, m_platform.log);
    if (!total) {
        totalRecord->set(key, 0);
        total = 0;
    }
    totalPoints = *total;
    currentPoints = totalPoints;
    if (onTotalShown)
        onTotalShown(totalPoints);
}

void Scoring::loadMeat() {
    for (const CounterKey& k : kMeatDataKeys) {
        const QString key = QLatin1String(k.key);
        if (!readWhole(*meatRecord, QStringLiteral("MeatData"), key, m_platform.log))
            meatRecord->set(key, 0);
    }
    for (const CounterKey& k : kMeatDataKeys)
        counts.*k.field = meatRecord->get(QLatin1String(k.key)).value_or(0);
    m_refillCall = m_scheduler.callLater(0.3, [this] {
        if (refillAchievements)
            refillAchievements();
    });
    reportKindCounts(false);
}

void Scoring::saveMeat() {
    counts.totalMeat =
        counts.totalSteaks + counts.totalBurgers + counts.totalChicken + counts.totalPorkChops;
    for (const CounterKey& k : kMeatDataKeys)
        meatRecord->set(QLatin1String(k.key), counts.*k.field);
    // A failed flush is logged by the store; the counts stay in the record and
    // are stored at the next cook's end.
    meatRecord->flush();
    m_refillCall = m_scheduler.callLater(1.0, [this] {
        if (refillAchievements)
            refillAchievements();
    });
    reportKindCounts(true);
}

} // namespace ember
