#pragma once

#include "engine/Scheduler.h"
#include "grill/Values.h"

#include <array>
#include <optional>

namespace ember {

class Node;

inline constexpr int kGrillCount = 6;

// The record of one grill position (the board holds six, numbered 1 to 6).
struct GrillSlot {
    QString status = values::NotCooking; // grillNStatus
    QString meatType = values::NotSet;   // grillNMeatType
    QString steakStatus = values::NotStarted;
    QString burgerStatus = values::NotStarted;
    QString chickenStatus = values::NotStarted;
    QString porkchopStatus = values::NotStarted;
    QString steakType = values::NotSet;     // steakTypeN
    QString steakDoneness = values::NotSet; // steakDonenessN
    QString burgerSize = values::NotSet;    // burgerSizeN
    QString chickenType = values::NotSet;   // chickenTypeN
    QString porkchopType = values::NotSet;  // porkchopTypeN
    // cookingTimeSide1GrillN ... cookingTimeSide4GrillN, in seconds; unset
    // until the first lookup.
    std::array<std::optional<double>, 4> cookingTimeSide{};
    int cookingTime = 120;         // cookingTimeN: the side about to start or running
    std::optional<double> endTime; // endTimeN, app-clock milliseconds
    TimerHandle countdownTimer;
    double sessionPoints = 0;           // sessionPointsN
    double points = 0;                  // grillNPoints
    QString tempZoomed = values::False; // grillNTempZoomed

    // Puts every field that a reset touches back to its start value: the
    // statuses, the kind and every option.
    void clearChoice() {
        status = values::NotCooking;
        steakStatus = burgerStatus = chickenStatus = porkchopStatus = values::NotStarted;
        steakType = steakDoneness = burgerSize = chickenType = porkchopType = values::NotSet;
        meatType = values::NotSet;
    }
};

// The board elements of one position.
struct SlotNodes {
    Node* selector = nullptr;      // grillSelectorNBTN
    std::array<Node*, 11> icons{}; // in the order of values::MeatIcons
    Node* banner = nullptr;        // grillNBanner_mc
    Node* bannerText = nullptr;    // grillBannerTextN
    Node* temp = nullptr;          // grillNTemp
    Node* plus10 = nullptr;        // plus10_NBTN
    Node* cancel = nullptr;        // cancelNBTN
};

} // namespace ember
