// Points of finished pieces, the lifetime total, the counters and the two
// records they are stored in.

#include "scoring/Scoring.h"

#include "scoring/Numbers.h"

namespace ember {

using namespace values;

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
                 const DeviceInfo& device, Scheduler& scheduler,
                 std::array<GrillSlot, kGrillCount>& slots)
    : counts(catalogue), m_platform(platform), m_settings(settings), m_catalogue(catalogue),
      m_device(device), m_scheduler(scheduler), m_slots(slots) {}

void Scoring::startAfresh() {
    counts.clear();
    pointsEarned = 0;
}

void Scoring::openRecords() {
    currentPoints = 0;
    totalPoints = 0;
    soTotal = &m_platform.records.open(QStringLiteral("HighScoreData"));
    loadScore();
    soMeat = &m_platform.records.open(QStringLiteral("MeatData"));
    loadMeat();
}

void Scoring::calculateGrillPoints(GrillSlot& s) {
    // The option fields are looked at in the order steak, burger, chicken,
    // pork chop; only the kind on the grill holds a value.
    double points = s.points();
    for (const KindInfo& kind : m_catalogue.kinds()) {
        for (const PieceInfo* piece : m_catalogue.piecesOf(kind.kind)) {
            if (s.option(kind.kind) != piece->option)
                continue;
            points = piece->points;
            counts.kind(kind.kind) += 1;
            counts.piece(*piece) += 1;
            m_platform.tracker.pageView(piece->event);
        }
    }
    s.score(points);
    currentPoints += points;
    savePoints();
}

void Scoring::addPoints(double points) {
    currentPoints += points;
    savePoints();
}

void Scoring::savePoints() {
    totalPoints = currentPoints;
    if (onTotalShown)
        onTotalShown(totalPoints);
    soTotal->set(QStringLiteral("totalpoints"), totalPoints);
    // A failed flush is logged by the store; the total stays in the record and
    // is stored with the next save.
    soTotal->flush();
    resetGrillPoints();
}

void Scoring::resetGrillPoints() {
    for (GrillSlot& s : m_slots)
        s.clearPoints();
}

double Scoring::cookEnded() {
    pointsEarned = 0;
    for (const GrillSlot& s : m_slots)
        pointsEarned += s.sessionPoints();
    return pointsEarned;
}

void Scoring::loadScore() {
    const QString key = QStringLiteral("totalpoints");
    std::optional<double> total =
        readWhole(*soTotal, QStringLiteral("HighScoreData"), key, m_platform.log);
    if (!total) {
        soTotal->set(key, 0);
        total = 0;
    }
    totalPoints = *total;
    currentPoints = totalPoints;
    if (onTotalShown)
        onTotalShown(totalPoints);
}

void Scoring::loadMeat() {
    for (const QString& key : counts.keys())
        if (!readWhole(*soMeat, QStringLiteral("MeatData"), key, m_platform.log))
            soMeat->set(key, 0);
    for (const QString& key : counts.keys())
        counts[key] = soMeat->get(key).value_or(0);
    m_refillCall = m_scheduler.callLater(0.3, [this] {
        if (refillAchievements)
            refillAchievements();
    });
    reportKindCounts(false);
}

void Scoring::saveMeat() {
    counts.total() = 0;
    for (const KindInfo& kind : m_catalogue.kinds())
        counts.total() += counts.kind(kind.kind);
    for (const QString& key : counts.keys())
        soMeat->set(key, counts[key]);
    // A failed flush is logged by the store; the counts stay in the record and
    // are stored at the next cook's end.
    soMeat->flush();
    m_refillCall = m_scheduler.callLater(1.0, [this] {
        if (refillAchievements)
            refillAchievements();
    });
    reportKindCounts(true);
}

} // namespace ember
