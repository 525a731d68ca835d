#pragma once

#include "catalogue/Catalogue.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ember {

// One position of a stored cook: a piece whose choice is complete, and how
// far it has got. Times are wall-clock milliseconds since the epoch, so that
// a reboot, which restarts the app's monotonic clock, still counts.
struct SavedPosition {
    int position = 0; // 1 to 6
    const PieceInfo* piece = nullptr;
    std::optional<Doneness> doneness; // a steak's, and only a steak's
    BannerState banner = BannerState::Start;
    // 0 while placed; the side that counts or has just ended; the last side
    // once done.
    int side = 0;
    std::array<std::optional<double>, 4> sideTimes{}; // seconds
    int cookingTime = 120;                            // seconds
    std::optional<double> endsAt;                     // while counting
    double points = 0;                                // what the piece scored, once done

    bool operator==(const SavedPosition&) const = default;
};

// The cook on the grill as it is stored between runs.
struct CookState {
    static constexpr int kVersion = 1;
    // The longest a side can still have to run when it is stored; an end
    // further from the moment of storing is not one this app wrote.
    static constexpr double kLongestSideMs = 24.0 * 3600 * 1000;

    double savedAt = 0;                   // wall-clock milliseconds
    std::vector<SavedPosition> positions; // by position, each at most once
    // The lifetime points total once every finished piece of this state is
    // counted in. The state is stored before the total, so a total found
    // below it at start-up lost the piece's points to a crash in between.
    double pointsTotal = 0;
    bool adOffered = false; // the ad offer was made in this cook
    bool adBonusOwed = false;

    bool operator==(const CookState&) const = default;
};

// The state as the file holds it: JSON, "version" 1, names as the rest of
// the app writes them ("Steak", "tbone", "MediumRare", "FLIP").
QByteArray writeCookState(const CookState& state);

// The state the bytes hold, checked against the catalogue; every field that
// is missing, out of its range or names what the catalogue lacks makes the
// whole file unusable, and problem says why in a phrase for a log line.
struct CookStateRead {
    std::optional<CookState> state;
    QString problem;
};
CookStateRead readCookState(const QByteArray& bytes, const Catalogue& catalogue);

} // namespace ember
