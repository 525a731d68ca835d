#pragma once

#include "catalogue/Catalogue.h"
#include "engine/Scheduler.h"

#include <array>
#include <optional>

namespace ember {

inline constexpr int kGrillCount = 6;

// The record of one grill position (the grill holds six, numbered 1 to 6).
// Its values are typed: what is not chosen yet is empty, an option is the
// catalogue's piece, a side status is the side's number. They change only
// through the steps a position goes through, so a record that the app cannot
// reach cannot be built.
class GrillSlot {
public:
    // Read access, named after the record's fields.
    PositionStatus status() const { return m_status; } // grillNStatus
    bool cooking() const { return m_status == PositionStatus::Cooking; }
    std::optional<MeatKind> meatType() const { return m_meatType; } // grillNMeatType
    // Side statuses: 0 before the first side, k while side k runs and once it
    // has ended.
    int steakStatus() const { return m_side[0]; }
    int burgerStatus() const { return m_side[1]; }
    int chickenStatus() const { return m_side[2]; }
    int porkchopStatus() const { return m_side[3]; }
    int sideStatus(MeatKind kind) const { return m_side.at(int(kind)); }
    // Options: the chosen piece of each kind, or null.
    const PieceInfo* steakType() const { return m_option[0]; } // steakTypeN
    std::optional<Doneness> steakDoneness() const { return m_doneness; }
    const PieceInfo* burgerSize() const { return m_option[1]; }
    const PieceInfo* chickenType() const { return m_option[2]; }
    const PieceInfo* porkchopType() const { return m_option[3]; }
    const PieceInfo* option(MeatKind kind) const { return m_option.at(int(kind)); }
    // The piece the chosen option stands for, looked for in the order steak,
    // burger, chicken, pork chop; only one kind's option is ever chosen.
    const PieceInfo* chosenPiece() const;
    // cookingTimeSide1GrillN ... 4, in seconds; unset until the first lookup.
    std::optional<double> cookingTimeSide(int side) const { return m_sideTimes.at(side - 1); }
    int cookingTime() const { return m_cookingTime; } // the side about to start or running
    std::optional<double> endTime() const { return m_endTime; } // app-clock milliseconds
    double sessionPoints() const { return m_sessionPoints; }
    double points() const { return m_points; }
    bool tempZoomed() const { return m_tempZoomed; }

    // The choice of a piece.
    void chooseKind(MeatKind kind) { m_meatType = kind; }
    void chooseOption(const PieceInfo& piece) { m_option.at(int(piece.kind)) = &piece; }
    void chooseDoneness(Doneness doneness) { m_doneness = doneness; }
    void dropCut() { m_option[0] = nullptr; }
    void dropDoneness() { m_doneness.reset(); }

    // Moves the kind's side status on to the next side and returns it; 0 when
    // the last side is over.
    int advanceSide(MeatKind kind, int sides);
    // Copies a row of side times in; no row keeps every side's value.
    void setSideTimes(const std::optional<std::vector<double>>& times);
    // The side about to start takes its time (a side with no time counts as
    // zero seconds).
    void prepareSide(int side) { m_cookingTime = int(m_sideTimes.at(side - 1).value_or(0)); }
    void markCooking() { m_status = PositionStatus::Cooking; }
    // The side's countdown runs until endTime.
    void startCountdown(double nowMs) { m_endTime = nowMs + m_cookingTime * 1000.0; }
    void addTime(double ms);
    // The countdown is over for good (the reset after a cancel or a cook).
    void stopTime(double nowMs) { m_endTime = nowMs; }
    void finish() { m_status = PositionStatus::NotCooking; }

    void score(double points) {
        m_points = points;
        m_sessionPoints = points;
    }
    void clearPoints() { m_points = 0; }
    void clearSessionPoints() { m_sessionPoints = 0; }
    void setZoomed(bool zoomed) { m_tempZoomed = zoomed; }
    // Puts back a piece an earlier run stored: its choice, its side, its
    // times and, once done, what it scored. The countdown's timer is the
    // grill's to start.
    void restore(const PieceInfo& piece, std::optional<Doneness> doneness, int side, bool cooking,
                 const std::array<std::optional<double>, 4>& sideTimes, int cookingTime,
                 std::optional<double> endTime, double sessionPoints);
    const std::array<std::optional<double>, 4>& sideTimes() const { return m_sideTimes; }
    // The start values of a new app: also the points and the side length.
    void startAfresh();
    // Puts every field that a reset touches back to its start value: the
    // statuses, the kind and every option.
    void clearChoice();

    // The countdown's timer, owned with the record.
    TimerHandle countdownTimer;

private:
    PositionStatus m_status = PositionStatus::NotCooking;
    std::optional<MeatKind> m_meatType;
    std::array<int, 4> m_side{}; // by MeatKind
    std::array<const PieceInfo*, 4> m_option{};
    std::optional<Doneness> m_doneness;
    std::array<std::optional<double>, 4> m_sideTimes{};
    int m_cookingTime = 120;
    std::optional<double> m_endTime;
    double m_sessionPoints = 0;
    double m_points = 0;
    bool m_tempZoomed = false;
};

} // namespace ember
