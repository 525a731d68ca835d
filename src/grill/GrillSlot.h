#pragma once

#include "catalogue/Catalogue.h"
#include "engine/Scheduler.h"
#include "grill/Values.h"

#include <array>
#include <optional>

namespace ember {

inline constexpr int kGrillCount = 6;

// The record of one grill position (the grill holds six, numbered 1 to 6).
// Its values are the exact strings the rest of the app compares, but they
// change only through the steps a position goes through, so a record that
// the app cannot reach cannot be built.
class GrillSlot {
public:
    // Read access, named after the record's fields.
    const QString& status() const { return m_status; }     // grillNStatus
    const QString& meatType() const { return m_meatType; } // grillNMeatType
    const QString& steakStatus() const { return m_side[0]; }
    const QString& burgerStatus() const { return m_side[1]; }
    const QString& chickenStatus() const { return m_side[2]; }
    const QString& porkchopStatus() const { return m_side[3]; }
    const QString& sideStatus(MeatKind kind) const { return m_side[int(kind)]; }
    const QString& steakType() const { return m_option[0]; } // steakTypeN
    const QString& steakDoneness() const { return m_doneness; }
    const QString& burgerSize() const { return m_option[1]; }
    const QString& chickenType() const { return m_option[2]; }
    const QString& porkchopType() const { return m_option[3]; }
    const QString& option(MeatKind kind) const { return m_option[int(kind)]; }
    // cookingTimeSide1GrillN ... 4, in seconds; unset until the first lookup.
    std::optional<double> cookingTimeSide(int side) const { return m_sideTimes.at(side - 1); }
    int cookingTime() const { return m_cookingTime; } // the side about to start or running
    std::optional<double> endTime() const { return m_endTime; } // app-clock milliseconds
    double sessionPoints() const { return m_sessionPoints; }
    double points() const { return m_points; }
    const QString& tempZoomed() const { return m_tempZoomed; }
    bool cooking() const { return m_status == values::Cooking; }

    // The choice of a piece.
    void chooseKind(const QString& kind) { m_meatType = kind; }
    void chooseOption(MeatKind kind, const QString& option) { m_option[int(kind)] = option; }
    void chooseDoneness(const QString& doneness) { m_doneness = doneness; }
    void dropCut() { m_option[0] = values::NotSet; }
    void dropDoneness() { m_doneness = values::NotSet; }

    // Side status as a number: 0 for "NotStarted", k for "sidek", -1 else.
    static int sideNumber(const QString& status);
    static const QString& sideName(int side);
    // Moves the kind's side status on to the next side and returns it; 0 when
    // the last side is over (or the status is a stray value).
    int advanceSide(MeatKind kind, int sides);
    // Copies a row of side times in; no row keeps every side's value.
    void setSideTimes(const std::optional<std::vector<double>>& times);
    // The side about to start takes its time (a side with no time counts as
    // zero seconds).
    void prepareSide(int side) { m_cookingTime = int(m_sideTimes.at(side - 1).value_or(0)); }
    void markCooking() { m_status = values::Cooking; }
    // The side's countdown runs until endTime.
    void startCountdown(double nowMs) { m_endTime = nowMs + m_cookingTime * 1000.0; }
    void addTime(double ms);
    // The countdown is over for good (the reset after a cancel or a cook).
    void stopTime(double nowMs) { m_endTime = nowMs; }
    void finish() { m_status = values::NotCooking; }

    void score(double points) {
        m_points = points;
        m_sessionPoints = points;
    }
    void clearPoints() { m_points = 0; }
    void clearSessionPoints() { m_sessionPoints = 0; }
    void setZoomed(bool zoomed) { m_tempZoomed = zoomed ? values::True : values::False; }
    // The start values of a new app: also the points and the side length.
    void startAfresh();
    // Puts every field that a reset touches back to its start value: the
    // statuses, the kind and every option.
    void clearChoice();

    // The countdown's timer, owned with the record.
    TimerHandle countdownTimer;

private:
    QString m_status = values::NotCooking;
    QString m_meatType = values::NotSet;
    std::array<QString, 4> m_side = {values::NotStarted, values::NotStarted, values::NotStarted,
                                     values::NotStarted};
    std::array<QString, 4> m_option = {values::NotSet, values::NotSet, values::NotSet,
                                       values::NotSet};
    QString m_doneness = values::NotSet;
    std::array<std::optional<double>, 4> m_sideTimes{};
    int m_cookingTime = 120;
    std::optional<double> m_endTime;
    double m_sessionPoints = 0;
    double m_points = 0;
    QString m_tempZoomed = values::False;
};

} // namespace ember
