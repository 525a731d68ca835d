#pragma once

#include "catalogue/Catalogue.h"
#include "engine/Scheduler.h"
#include "platform/Platform.h"
#include "scoring/Counters.h"

#include <functional>
#include <optional>

namespace ember {

// Points, the lifetime counters, the two stored records and the reports to
// the game services' leaderboards.
class Scoring {
public:
    Scoring(Platform& platform, const Settings& settings, const Catalogue& catalogue,
            const DeviceInfo& device, Scheduler& scheduler);

    double currentPoints = 0;
    double totalPoints = 0;
    double pointsEarned = 0; // of the cook that ended last
    LifetimeCounts counts;
    Record* totalRecord = nullptr;
    Record* meatRecord = nullptr;

    // Set by the board.
    std::function<void(double)> onTotalShown; // the total to show
    std::function<void()> refillAchievements; // the badges screen is due a refill
    std::function<void()> showLocalScores;    // no game service: the app's own scores
    // A line for the user: a record could not be stored, or is stored again.
    std::function<void(const QString&)> tellUser;
    std::function<void()> onPointsSaved; // after every save of the total

    // Start-up: nothing counted yet; then, later in the start-up, the records.
    void startAfresh();
    void openRecords();

    // A finished piece raises its kind's and its own lifetime counter, sends
    // its usage event and returns its points; null (a position with no option
    // chosen) earns nothing and counts nothing.
    double countFinishedPiece(const PieceInfo* piece);
    // Points earned (a finished piece, a watched ad, a photo on the wall):
    // they raise the total, which is saved at once.
    void addPoints(double points);
    void savePoints();
    // The end of a cook that earned these points: its pointsEarned (also
    // returned).
    double cookEnded(double cookPoints);
    void loadScore();
    void loadMeat();
    void saveMeat();
    // Flushes every record whose last flush failed (at the app's exit).
    void storeUnsaved();

    // Game services.
    void createGameServices();
    void signInGameServices();
    void gameCenterAuthenticate();
    void reportPoints();
    // The platform's leaderboard; with no game service (neither Game Center
    // nor Play Games, as on the desktop) the app's own scores screen.
    void showLeaderboard();
    bool gameCenterCreated() const { return m_gameCenterCreated; }
    bool googlePlayCreated() const { return m_googlePlayCreated; }

private:
    // The two records, for what is said of them.
    enum class Stored { Points, Counts };
    // Flushes the record that changed, or with none (at exit) every record
    // whose last flush failed. The user hears, in one line, when a record
    // cannot be stored (once, not at every retry) and when it is stored again.
    void store(std::optional<Stored> changed);
    void reportKindCounts(bool onlyAboveZero);

    Platform& m_platform;
    const Settings& m_settings;
    const Catalogue& m_catalogue;
    const DeviceInfo& m_device;
    Scheduler& m_scheduler;
    bool m_gameCenterCreated = false;
    bool m_googlePlayCreated = false;
    CallHandle m_refillCall;
    bool m_pointsUnsaved = false;
    bool m_countsUnsaved = false;
};

} // namespace ember
