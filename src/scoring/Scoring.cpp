// Points of finished pieces, the lifetime total, the counters and the two
// records they are stored in.

#include "scoring/Scoring.h"

#include "platform/Numbers.h"

#include <QCoreApplication>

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

// What the user is told of the records: the one place these lines are made.
QString storeLine(bool points, bool counts, bool stored, const QString& why) {
    // Whole sentences, so that each language words them its own way.
    const auto line = [](const char* text) { return QCoreApplication::translate("Scoring", text); };
    if (stored)
        return points && counts ? line(QT_TRANSLATE_NOOP(
                                      "Scoring", "Your points and grill counts are saved again"))
               : points         ? line(QT_TRANSLATE_NOOP("Scoring", "Your points are saved again"))
                        : line(QT_TRANSLATE_NOOP("Scoring", "Your grill counts are saved again"));
    if (why.isEmpty())
        return points && counts
                   ? line(QT_TRANSLATE_NOOP(
                         "Scoring",
                         "Your points and grill counts could not be saved; the app will try again"))
               : points ? line(QT_TRANSLATE_NOOP(
                              "Scoring", "Your points could not be saved; the app will try again"))
                        : line(QT_TRANSLATE_NOOP(
                              "Scoring",
                              "Your grill counts could not be saved; the app will try again"));
    return (points && counts
                ? line(QT_TRANSLATE_NOOP("Scoring", "Your points and grill counts could not be "
                                                    "saved (%1); the app will try again"))
            : points
                ? line(QT_TRANSLATE_NOOP(
                      "Scoring", "Your points could not be saved (%1); the app will try again"))
                : line(QT_TRANSLATE_NOOP(
                      "Scoring",
                      "Your grill counts could not be saved (%1); the app will try again")))
        .arg(why);
}

} // namespace

Scoring::Scoring(Platform& platform, const Settings& settings, const Catalogue& catalogue,
                 const DeviceInfo& device, Scheduler& scheduler)
    : counts(catalogue), m_platform(platform), m_settings(settings), m_catalogue(catalogue),
      m_device(device), m_scheduler(scheduler) {}

void Scoring::startAfresh() {
    counts.clear();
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
    counts.kind(piece->kind) += 1;
    counts.piece(*piece) += 1;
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
    // A failed flush is logged by the store and told to the user; the total
    // stays in the record and is stored with the next save, or at exit.
    store(Stored::Points);
    if (onPointsSaved)
        onPointsSaved();
}

void Scoring::store(std::optional<Stored> changed) {
    struct Records {
        bool points = false;
        bool counts = false;
        bool any() const { return points || counts; }
    } failed, storedAgain;
    QString why;
    for (const Stored which : {Stored::Points, Stored::Counts}) {
        bool& unsaved = which == Stored::Points ? m_pointsUnsaved : m_countsUnsaved;
        if (changed ? which != *changed : !unsaved)
            continue;
        Record& record = which == Stored::Points ? *totalRecord : *meatRecord;
        const bool stored = record.flush();
        if (stored != unsaved)
            continue; // stored as before, or failing as before: nothing new to say
        unsaved = !stored;
        Records& news = stored ? storedAgain : failed;
        (which == Stored::Points ? news.points : news.counts) = true;
        if (!stored && why.isEmpty())
            why = record.flushFailure();
    }
    if (!tellUser)
        return;
    // A failure names every record unsaved now: the points' line that a
    // cook's end follows at once is not lost under the counts' line.
    if (failed.any())
        tellUser(storeLine(m_pointsUnsaved, m_countsUnsaved, false, why));
    else if (storedAgain.any())
        tellUser(storeLine(storedAgain.points, storedAgain.counts, true, {}));
}

void Scoring::storeUnsaved() {
    store(std::nullopt);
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
    for (const QString& key : counts.keys())
        if (!readWhole(*meatRecord, QStringLiteral("MeatData"), key, m_platform.log))
            meatRecord->set(key, 0);
    for (const QString& key : counts.keys())
        counts[key] = meatRecord->get(key).value_or(0);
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
        meatRecord->set(key, counts[key]);
    // A failed flush is logged by the store and told to the user; the counts
    // stay in the record and are stored at the next cook's end, or at exit.
    store(Stored::Counts);
    m_refillCall = m_scheduler.callLater(1.0, [this] {
        if (refillAchievements)
            refillAchievements();
    });
    reportKindCounts(true);
}

} // namespace ember
